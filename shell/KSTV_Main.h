#pragma once
// KSTV_Main: the main window. It owns the Program, shows the label listing,
// holds the "Level Editor" and "View" menus and the "DumpRes" button, brings
// the tool windows into existence on first use, runs the screen update and the
// palette timer. Closing it ends the program.
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/FixedWindow.h"
#include "platform/Guard.h"
#include "shell/WindowPlaces.h"
#include "windows/WindowHost.h"

class QSettings;
class QTimer;

namespace kstv {

struct Program;
struct SurfaceRow;
class SurfaceWindow;
class TileTable;
class TSATable;
class SBDSpecial;
class EnemEd;
class PalChart;
class DumpRes;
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

  // The rest of the load handler: prints the listing and runs the first
  // screen update. A failure here is a start-up failure (it propagates).
  void Load();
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

  // Finds CurScreen's section, sets its sprite pages and palettes, then has the
  // Enemy Editor redraw itself (creating it, hidden, when it does not exist).
  void Update_Scrn() override;
  // One tick of the palette animation timer: for each slot whose frame
  // changes, the colours written into the surfaces the surface table has the
  // animation recolour, and each blitted to its picture, in table order.
  void PalAnimT_Timer();

  // Menu items and button.
  void View_SBDS_Click();
  void View_TT_Click();
  void View_TSAT_Click();
  void View_EnemEd_Click();
  void Command1_Click();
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

  // The window with the system's name ("TileTable", "TSATable", "SBDSpecial",
  // "EnemEd", "PalChart", "DumpRes", "KSTV_Main") if it exists, else nullptr.
  platform::FixedWindow* ExistingWindow(std::string_view name);
  // The same, but its menu item's (or button's) action: create, Update, show.
  // False for an unknown name.
  bool OpenWindow(std::string_view name);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class W>
  W& Ensure(QPointer<W>& window);
  // The window a surface table row names; created, hidden, when it does not exist.
  SurfaceWindow& SurfaceWindowOf(const SurfaceRow& row);
  void Present(QWidget& window);
  void BuildMenu();
  // The tool windows that exist.
  std::vector<QWidget*> LiveToolWindows() const;

  std::unique_ptr<Program> program_;
  platform::Guard guard_;
  FileWriter writer_;
  WindowPlaces places_;
  platform::PrintedText* listing_ = nullptr;
  QTimer* palAnimT_ = nullptr;
  QPointer<TileTable> tileTable_;
  QPointer<TSATable> tsaTable_;
  QPointer<SBDSpecial> sbdSpecial_;
  QPointer<EnemEd> enemEd_;
  QPointer<PalChart> palChart_;
  QPointer<DumpRes> dumpRes_;
  // After program_: it ends first, with the Inspector that reads the program.
  std::unique_ptr<ViewMenu> viewMenu_;
};

}  // namespace kstv
