// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// KSTV_Main: the main window. It owns the Program, shows the label listing,
// holds the "File", "Edit", "Level Editor", "Level" and "View" menus and the
// "DumpRes" button, brings the tool windows into existence on first use (and places
// them), runs the screen update and the palette timer, undoes and redoes the
// edit history's steps, and opens and saves images (shell/ImageFiles.h). With
// dialogs it watches the opened image and its config on disk: a change
// another program makes shows a bar (shell/DiskBar.h) offering what to do. Its
// caption names the opened image and carries the modified mark while there are
// unsaved edits; its status bar says what was last done (shell/StatusLine.h).
// Started without an image it shows the start view (shell/StartView.h) and
// the menus that need one are disabled. File → Open Recent keeps the last
// images (shell/RecentImages.h); an image file dropped on any of its windows
// opens it. Closing it ends the program, after the unsaved-edits question.
#include <QPointer>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/DiskRecord.h"
#include "platform/FixedWindow.h"
#include "platform/Guard.h"
#include "shell/WindowPlaces.h"
#include "windows/WindowHost.h"

class QAction;
class QActionGroup;
class QMenu;
class QSettings;
class QTimer;

namespace kstv {

struct Program;
class DiskBar;
class DiskWatch;
class ImageFiles;
class ImageDrop;
class RecentImages;
class RecoverySession;
class ShowUses;
class StartView;
class StatusLine;
class UserDialogs;
struct SurfaceRow;
class SurfaceWindow;
class TileTable;
class TSATable;
class SBDSpecial;
class EnemEd;
class PalChart;
class DumpRes;
class LevelMap;
class ViewMenu;

namespace platform {
class PrintedText;
}

class KSTV_Main : public platform::FixedWindow, public WindowHost {
  Q_OBJECT

 public:
  // Takes the started program; failures inside later handlers go to sink.
  KSTV_Main(std::unique_ptr<Program> program, platform::FailureSink sink);
  ~KSTV_Main() override;

  // Who answers the questions and picks the files (shell/UserDialogs.h).
  // Without, nothing is asked: the file items do nothing and closing leaves
  // the edits (the export tool).
  void SetDialogs(std::unique_ptr<UserDialogs> dialogs);
  // The folder the recovery files are kept in; without, none is written (the
  // export tool).
  void SetRecoveryFolder(const std::filesystem::path& folder);
  // This session's recovery file (empty: none is kept), and a wait until it
  // holds the last step, as saving, discarding and quitting wait.
  std::filesystem::path RecoveryFile() const;
  void SettleRecovery();
  // The program's folder: where "kestrova.dat" and "dravin31.pal" are looked
  // for when they are not beside an image that is opened.
  void SetProgramFolder(const std::filesystem::path& folder) { programFolder_ = folder; }

  // The rest of the load handler: prints the listing and runs the first
  // screen update. A failure here is a start-up failure (it propagates).
  void Load();
  // Instead of Load, with no image found: the start view, and the menus that
  // act on an image disabled until one is opened.
  void ShowStartView();
  bool ImageOpen() const { return imageOpen_; }
  // "Open the Demo": the demo image found beside the program (game/Startup.h).
  void OpenDemo();
  // The status bar's message: what was last done.
  QString LastAction() const;
  RecentImages& Recent() { return *recent_; }
  // Starts the palette timer (the editor; the export tool ticks by hand).
  void StartPalAnimT();
  // Windows' places are remembered in settings across runs (the editor; the
  // export tool neither reads nor writes them), and the main window's is
  // restored now.
  void RememberPlaces(std::unique_ptr<QSettings> settings);

  Program& Prog() { return *program_; }
  const platform::Guard& Guard() const override { return guard_; }

  // Where the windows' files go ("tarvik.pad"): by default written at once
  // under the write rule (game/FileWrite.h), a FileError on refusal or
  // failure; the export tool holds them until its whole run has succeeded.
  // A folder this user may not write into (an installed demo's) has the
  // dialogs ask where the file goes instead; nothing is written when cancelled.
  using FileWriter =
      std::function<void(const std::filesystem::path& file, std::span<const uint8_t> bytes)>;
  void SetFileWriter(FileWriter writer) { writer_ = std::move(writer); }
  void WriteUserFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) override;

  // The "View" menu keeps its choices in settings (the editor's; the export
  // tool keeps none) and takes those settings holds.
  void UseSettings(std::unique_ptr<QSettings> settings);
  ViewMenu& View() { return *viewMenu_; }
  void PointerOver(const PointerPlace& place) override;
  bool OverlaysShown() const override;
  void SelectBlock(int block) override;
  void SelectTile(int tile) override;
  void ShowPickedColour() override;

  // Finds CurScreen's section, sets its sprite pages and palettes, then has the
  // Enemy Editor redraw itself (creating it, hidden, when it does not exist)
  // and the Level Map, where it is open, frame CurScreen.
  void Update_Scrn() override;
  // One tick of the palette animation timer: for each slot whose frame
  // changes, the colours written into the surfaces the surface table has the
  // animation recolour, and each blitted to its picture, in table order.
  void PalAnimT_Timer();

  // The File menu. Opening is a fresh start on the image (the tool windows
  // close, a new Program, the listing printed again), after the
  // unsaved-edits question; false when it did not happen. A file that cannot
  // be read or written is a FileError.
  void File_Open_Click();
  bool OpenImage(const std::filesystem::path& image);
  void File_Save_Click();
  void File_SaveAs_Click();
  void File_ExportIps_Click();
  void File_ExportBps_Click();
  void File_ApplyPatch_Click();
  void File_Quit_Click();
  // "View → Arrange Windows": the tool windows back at their first places.
  void View_Arrange_Click();
  // Takes this session's recovery lock on the opened image, tells of other
  // running editors on it, and offers the edits of its ended sessions (after
  // Load; shell/ImageFiles.h).
  void OfferRecovery();

  // The opened image as it lies on disk now, a fresh start on it, with the
  // unsaved edits re-applied as one step ("Re-apply Edits"); edited bytes the
  // other program changed too are asked about. False when it did not happen.
  bool ReloadImage();
  // The config read again: the level starts again on the image as edited,
  // the edits and the history kept. A config that fails changes nothing.
  void ReloadConfig();
  // Looks at the opened image and the config on disk: the bars show what
  // another program changed, and hide for what is as the editor left it.
  void CheckDisk();

  // The Edit menu: the last step's bytes put back, or the next step's
  // applied again, and every tool window redrawn by its own Update. Nothing
  // to undo or redo changes nothing.
  void Edit_Undo_Click();
  void Edit_Redo_Click();
  // Edit -> Copy, Paste: in the active tool window (see CopyFrom, PasteInto).
  void Edit_Copy_Click();
  void Edit_Paste_Click();
  // The window's record (SurfaceWindow::ClipTarget) to the clipboard, in our
  // own form and as text; and the clipboard's record of that kind onto it as
  // one step ("Paste Block 22"). A clipboard holding no such record changes
  // nothing. False for a window that has no record.
  bool CopyFrom(QWidget& window);
  bool PasteInto(QWidget& window);

  // The Level menu: a start on the image as edited with CurLevel = level
  // (0..2; game/LevelStart.h). What the start reads is read first, so a level
  // whose tables leave the image is a failure that changes nothing. Then the
  // tool windows that exist close, the editing state takes its start values,
  // the screen update runs as at start-up, and the windows that were shown
  // open again (TileTable, TSATable, SBDSpecial, EnemEd, PalChart, DumpRes)
  // at their places. The edits and the edit history stay.
  void ChooseLevel(int level);
  // The Level menu's item for level (0..2), whose handler reports a failure.
  QAction& LevelAction(int level) const;

  // Menu items and button.
  void View_SBDS_Click();
  void View_TT_Click();
  void View_TSAT_Click();
  void View_EnemEd_Click();
  void Command1_Click();
  // The thing the byte at offset (0-based) belongs to selected in its tool
  // window, which opens (the Changes window's lines); nothing for a byte of
  // no level table.
  void ShowChangedByte(int64_t offset);
  // "Show Uses" and "Select Next Use" of the pictures' context menus.
  ShowUses& Uses() { return *uses_; }
  // Shows the palette chart, modeless (the Enemy Editor's button).
  void ShowPalChart() override;

  // Each tool window; created hidden, with its load handler run, when it does
  // not exist.
  TileTable& TileTableWnd();
  TSATable& TSATableWnd();
  SBDSpecial& SBDSpecialWnd();
  EnemEd& EnemEdWnd();
  PalChart& PalChartWnd();
  DumpRes& DumpResWnd();
  LevelMap& LevelMapWnd();

  // The tool windows' names, in the order a new level opens again those that
  // were shown; ToolId indexes them (and the table of tool windows in the
  // source, which says how each is made and opened).
  static constexpr int ToolWindowCount = 7;
  static constexpr std::array<std::string_view, ToolWindowCount> ToolWindowNames{
      "TileTable", "TSATable", "SBDSpecial", "EnemEd", "PalChart", "DumpRes", "LevelMap"};
  enum class ToolId : uint8_t {
    TileTable,
    TSATable,
    SBDSpecial,
    EnemEd,
    PalChart,
    DumpRes,
    LevelMap
  };

  // The window with the system's name ("TileTable", "TSATable", "SBDSpecial",
  // "EnemEd", "PalChart", "DumpRes", "KSTV_Main") if it exists, else nullptr.
  platform::FixedWindow* ExistingWindow(std::string_view name);
  // The same, but its menu item's (or button's) action: create, Update, show.
  // False for an unknown name.
  bool OpenWindow(std::string_view name);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Tool window id, created hidden when it does not exist; as its class W.
  platform::FixedWindow& Ensure(ToolId id);
  template <class W>
  W& Tool(ToolId id) {
    return static_cast<W&>(Ensure(id));
  }
  // The tool window id if it exists (a closed one counts as gone).
  platform::FixedWindow* Live(ToolId id) const;
  // Creates, updates where it has an Update, and shows tool window id.
  void OpenTool(ToolId id);
  // The program's history reports to this window; its files are handled anew.
  // recovery: the session of the same image to go on with; none, a new one.
  void AttachProgram(std::unique_ptr<RecoverySession> recovery = nullptr);
  // The tool windows close, and the program is fresh.
  void ReplaceProgram(std::unique_ptr<Program> fresh,
                      std::unique_ptr<RecoverySession> recovery = nullptr);
  // After the files' questions: a reload asked for, and the bars as the disk is.
  void AfterFiles();
  void BuildDiskBars();
  std::filesystem::path ConfigPath() const;
  // After every change of the history: the Edit menu, the mark, the recovery file.
  void HistoryChanged();
  // The Edit menu's items and the caption's mark, as the history stands.
  void ShowHistory();
  // Every tool window that exists redraws itself from the image.
  void RedrawWindows();
  void DeleteToolWindows();
  std::filesystem::path ProgramFolder() const;
  // The window a surface table row names; created, hidden, when it does not exist.
  SurfaceWindow& SurfaceWindowOf(const SurfaceRow& row);
  void Present(QWidget& window);
  void BuildMenus();
  // The Level Editor menu's items of the tool windows, in their menu order.
  void AddToolItems(QMenu& menu);
  void BuildLevelMenu();
  // The Level menu's check on the current level.
  void ShowLevel();
  // The tool windows that exist.
  std::vector<QWidget*> LiveToolWindows() const;
  // Every tool window's name, designed outer size and window if it exists (the
  // first places' plan).
  std::vector<WindowPlaces::ToolWindow> AllToolWindows();
  // The caption and the status bar's file after an image is opened.
  void ShowImageName();
  void Said(const QString& action);
  // An image from the recent list, the start view or a drop, as File → Open opens it.
  void OpenChosenImage(const std::filesystem::path& image);

  std::unique_ptr<Program> program_;
  platform::Guard guard_;
  FileWriter writer_;
  WindowPlaces places_;
  std::unique_ptr<UserDialogs> dialogs_;
  std::optional<std::filesystem::path> recoveryFolder_;
  std::filesystem::path programFolder_;
  std::unique_ptr<ImageFiles> files_;
  DiskWatch* watch_ = nullptr;
  DiskBar* imageBar_ = nullptr;
  DiskBar* configBar_ = nullptr;
  std::optional<DiskRecord> config_;  // the config as read
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QActionGroup* levels_ = nullptr;
  bool animating_ = false;
  bool imageOpen_ = true;
  std::unique_ptr<StatusLine> status_;
  std::unique_ptr<RecentImages> recent_;
  std::unique_ptr<ImageDrop> drop_;
  StartView* startView_ = nullptr;
  platform::PrintedText* listing_ = nullptr;
  QTimer* palAnimT_ = nullptr;
  // The tool windows, by ToolId; each deleted on close and made anew on use.
  std::array<QPointer<platform::FixedWindow>, ToolWindowCount> tools_;
  // After program_: it ends first, with the Inspector that reads the program.
  std::unique_ptr<ViewMenu> viewMenu_;
  std::unique_ptr<ShowUses> uses_;
};

}  // namespace kstv
