// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's "View" menu: the Inspector (Ctrl+I), the list of changes
// (Ctrl+Shift+H), the overlays' switch
// (Ctrl+G) and the scale of the next start, and the settings that keep the
// switch and the scale. Without settings (the export tool) nothing is kept:
// overlays on, the scale the start had.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QSettings;
class QWidget;

namespace kstv {

struct Program;
struct PointerPlace;
class Inspector;
class ChangesWindow;

namespace platform {
class Guard;
}

class ViewMenu : public QObject {
  Q_OBJECT

 public:
  // The tool windows that exist now, whose pictures the switch reaches.
  using Windows = std::function<std::vector<QWidget*>()>;

  // The program the Inspector reads (the main window's, which opening another
  // image replaces).
  using CurrentProgram = std::function<const Program&()>;

  // Adds the menu at the end of bar.
  ViewMenu(QMenuBar& bar, CurrentProgram program, const platform::Guard& guard, Windows windows);
  ~ViewMenu() override;

  // Takes the switch and the scale settings holds, and keeps the user's
  // choices there from now on.
  void UseSettings(std::unique_ptr<QSettings> settings);

  // A window's item, after Changes.
  void AddWindowItem(QAction& action);

  // The menu's entry in the bar (a menu added before it goes there).
  QAction* MenuAction() const;

  bool OverlaysShown() const { return overlaysShown_; }
  // The Inspector reads the place, when it is shown.
  void PointerOver(const PointerPlace& place);

  // Menu items: the Inspector created if needed and shown; the overlays on
  // or off in every picture; the scale (100, 200, 300) of the next start.
  void View_Inspector_Click();
  void View_Changes_Click();
  void View_Unused_Click();
  void View_Overlays_Click();
  void View_Scale_Click(int percent);

  // The Inspector if it exists, else nullptr.
  Inspector* ExistingInspector() const;
  void CloseInspector();

  // What a click on a line of the Changes window shows: the byte at offset.
  void OnChangeChosen(std::function<void(int64_t offset)> chosen) { chosen_ = std::move(chosen); }
  // The history moved (or the level changed): the Changes window, when shown,
  // lists it again, and the unused things are marked again.
  void HistoryChanged();
  // "Show Unused": the tiles of the Tile Table, the blocks of the TSA Table,
  // the structures of SBD Special's browser and its layout when no screen of
  // the level reaches them, greyed (by the pictures, never in their
  // surfaces); nothing greyed while it is off. Called again when a window is
  // opened and when those scroll bars move.
  void MarkUnused();
  bool UnusedShown() const { return unusedShown_; }
  // The Changes window if it exists, else nullptr.
  ChangesWindow* ExistingChanges() const;
  void CloseChanges();

 private:
  void BuildScaleMenu(QMenu& menu, const platform::Guard& guard);
  void ShowOverlays(bool shown);
  void CheckScale(std::optional<int> percent);

  CurrentProgram program_;
  Windows windows_;
  QMenu* menu_ = nullptr;
  QAction* overlays_ = nullptr;
  QActionGroup* scales_ = nullptr;
  std::unique_ptr<QSettings> settings_;
  bool overlaysShown_ = true;
  bool unusedShown_ = false;
  QPointer<Inspector> inspector_;
  QPointer<ChangesWindow> changes_;
  std::function<void(int64_t offset)> chosen_;
};

}  // namespace kstv
