// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "config/Errors.h"
#include "game/LevelUsage.h"
#include "game/Program.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "shell/ViewSettings.h"
#include "views/PointerFacts.h"
#include "views/SbdView.h"
#include "windows/ChangesWindow.h"
#include "windows/FactsWindow.h"

namespace kstv {

namespace {

// Builds the "View" menu and carries out its items: two tool windows made on demand, two switches
// that change how open pictures are drawn, and the scale for the next start. The constructor makes
// the actions from a table and routes each through the guard to its handler; UseSettings, called
// later, replaces the starting choices with the stored ones and lets later clicks be saved.
// Pictures are reached by asking for the current windows each time and finding them by object
// name, so a window opened later must be marked again. The tool windows delete themselves on close
// and are tracked by guarded pointers.
struct Item {
  const char* Name;
  const char* Caption;
  const char* Shortcut;
  bool Checkable;
  void (ViewMenu::*Handler)();
};
// The names are looked up again in this file: "View_Overlays" and "View_Unused" for their checked
// state, "View_Changes" as the place where AddWindowItem inserts. Rename them together.
constexpr std::array<Item, 4> Items{{
    {"View_Inspector", "Inspector", "Ctrl+I", false, &ViewMenu::View_Inspector_Click},
    {"View_Changes", "Changes", "Ctrl+Shift+H", false, &ViewMenu::View_Changes_Click},
    {"View_Overlays", "Overlays", "Ctrl+G", true, &ViewMenu::View_Overlays_Click},
    {"View_Unused", "Show Unused", "", true, &ViewMenu::View_Unused_Click},
}};

// The cells of the things counted 0, in 16-pixel squares from the top-left,
// 16 to a row (the Tile Table's tiles, the TSA Table's blocks).
template <std::array<uint32_t, 256> LevelUsage::*Counts>
std::vector<QRect> UnusedSquares(const LevelUsage& usage, QWidget&) {
  // Number 37 is column 5 of row 2, so its square starts at (80, 32). The unnamed window parameter
  // is there to fit the type of UnusedMarks::Cells.
  std::vector<QRect> cells;
  for (int n = 0; n < 256; ++n)
    if ((usage.*Counts)[n] == 0) cells.emplace_back(16 * (n % 16), 16 * (n / 16), 16, 16);
  return cells;
}

// The value of the window's scroll bar named bar (0 when it has none).
int ScrollValue(QWidget& window, const char* bar) {
  const auto* scroll = window.findChild<QScrollBar*>(bar);
  return scroll ? scroll->value() : 0;
}

// SBD Special's browser: the unused structures of the page shown.
std::vector<QRect> UnusedStructures(const LevelUsage& usage, QWidget& window) {
  // s is the structure's number among all 256, not its position on the page; the second bound
  // stops a last page that would run past 255.
  std::vector<QRect> cells;
  const int page = ScrollValue(window, "VScroll1");
  for (int s = BrowserPerPage * page; s < BrowserPerPage * (page + 1) && s < 256; ++s)
    if (usage.Structures[s] == 0)
      cells.emplace_back(BrowserSquareX(s), BrowserSquareY(s), BrowserSquare, BrowserSquare);
  return cells;
}

// SBD Special's screen: the whole layout when no screen shows it.
std::vector<QRect> UnusedLayout(const LevelUsage& usage, QWidget& window) {
  // A layout number beyond the counted ones has no use recorded, so it is greyed as well.
  const auto layout = static_cast<size_t>(ScrollValue(window, "ScrnScroll"));
  if (layout < usage.Layouts.size() && usage.Layouts[layout] > 0) return {};
  return {QRect(0, 0, 256, 256)};
}

// Ties one picture, found by its window's and its own object name, to the function that lists its
// unused cells. Cells gets the window so that it can read the scroll position.
struct UnusedMarks {
  const char* Window;
  const char* Picture;
  std::vector<QRect> (*Cells)(const LevelUsage& usage, QWidget& window);
  const char* Scroll;  // the scroll bar that changes what the picture shows; none: nullptr
};
const std::array<UnusedMarks, 4> UnusedPictures{{
    {"TileTable", "pic1", &UnusedSquares<&LevelUsage::Tiles>, nullptr},
    {"TSATable", "tsapic", &UnusedSquares<&LevelUsage::Blocks>, nullptr},
    {"SBDSpecial", "ObjBrowsePic", &UnusedStructures, "VScroll1"},
    {"SBDSpecial", "ScreenPic", &UnusedLayout, "ScrnScroll"},
}};

// Qt takes a scale only at start-up, so the menu says when a choice applies.
constexpr const char* ScaleCaption = "Scale (at next start)";

}  // namespace

// The overlays start shown and no setting is read or written here; that waits for UseSettings.
ViewMenu::ViewMenu(QMenuBar& bar, CurrentProgram program, const platform::Guard& guard,
                   Windows windows)
    : program_(std::move(program)), windows_(std::move(windows)) {
  menu_ = bar.addMenu("&View");
  menu_->setObjectName("Menu_Display");
  for (const Item& item : Items) {
    QAction* action = menu_->addAction(item.Caption);
    action->setObjectName(item.Name);
    action->setShortcut(QKeySequence(item.Shortcut));
    // From every window of the editor, not only the main window.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setCheckable(item.Checkable);
    // The handler pointer is copied into the closure, as item is just the loop's variable.
    connect(action, &QAction::triggered, this,
            guard.Wrap([this, h = item.Handler] { (this->*h)(); }));
  }
  overlays_ = menu_->findChild<QAction*>("View_Overlays");
  // setChecked() does not emit triggered, so this sets the tick without running the handler.
  overlays_->setChecked(overlaysShown_);
  BuildScaleMenu(*menu_, guard);
}

// The two windows are made without a parent, so nothing else deletes them if they are still open.
// The guarded pointers are null once a window has gone, and deleting null does nothing.
ViewMenu::~ViewMenu() {
  delete inspector_.data();
  delete changes_.data();
}

// The last step ticks the running scale: a pixel ratio of 2 gives 200, and 1.5 rounds to 2 and
// gives 200 too. A ratio of 4 gives 400, which is not offered, so no item is ticked.
void ViewMenu::BuildScaleMenu(QMenu& menu, const platform::Guard& guard) {
  QMenu* scale = menu.addMenu(ScaleCaption);
  scale->setObjectName("Menu_Scale");
  scales_ = new QActionGroup(scale);
  scales_->setExclusive(true);
  for (int percent : Scales) {
    QAction* action = scale->addAction(QString("%1 %").arg(percent));
    action->setObjectName(QString("View_Scale%1").arg(percent));
    action->setCheckable(true);
    action->setData(percent);
    scales_->addAction(action);
    connect(action, &QAction::triggered, this,
            guard.Wrap([this, percent] { View_Scale_Click(percent); }));
  }
  // Until a choice is made, the scale this start has.
  CheckScale(static_cast<int>(std::lround(menu.devicePixelRatioF())) * 100);
}

// Sets every item, so a value that matches none, or no value, leaves the group without a tick.
void ViewMenu::CheckScale(std::optional<int> percent) {
  for (QAction* action : scales_->actions())
    action->setChecked(percent && action->data().toInt() == *percent);
}

void ViewMenu::UseSettings(std::unique_ptr<QSettings> settings) {
  settings_ = std::move(settings);
  // Without a valid stored scale the tick stays on the scale of this start.
  if (const std::optional<int> percent = StoredScale(*settings_)) CheckScale(percent);
  // ShowOverlays itself saves nothing, so a default taken for lack of a stored value is not
  // written back.
  ShowOverlays(settings_->value(OverlaysKey, true).toBool());
}

// Each item goes directly after Changes, so adding A and then B gives Changes, B, A.
void ViewMenu::AddWindowItem(QAction& action) {
  const QList<QAction*> items = menu_->actions();
  const auto after = std::find_if(items.begin(), items.end(), [](const QAction* item) {
    return item->objectName() == "View_Changes";
  });
  // Inserting before a null action appends, which covers a missing Changes item and Changes being
  // last.
  menu_->insertAction(after != items.end() && after + 1 != items.end() ? *(after + 1) : nullptr,
                      &action);
}

QAction* ViewMenu::MenuAction() const { return menu_->menuAction(); }

void ViewMenu::PointerOver(const PointerPlace& place) {
  if (inspector_ && inspector_->isVisible()) inspector_->ShowFactsAt(place);
}

void ViewMenu::View_Inspector_Click() {
  // A window that is closing but not yet deleted counts as gone, so a new one replaces it in the
  // pointer.
  if (!ExistingInspector()) {
    inspector_ = new Inspector(program_());
    inspector_->setAttribute(Qt::WA_DeleteOnClose);
  }
  inspector_->show();
  inspector_->raise();
  inspector_->activateWindow();
}

void ViewMenu::View_Changes_Click() {
  if (!ExistingChanges()) {
    // chosen_ is read at the time of the click, so OnChangeChosen may be called after this window
    // was made. The captured this holds because the destructor deletes the window.
    changes_ = new ChangesWindow(program_(), [this](FileOffset offset) {
      if (chosen_) chosen_(offset);
    });
    changes_->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    // A window already open is brought up to date; a new one reads the program as it is made.
    changes_->Refresh();
  }
  changes_->show();
  changes_->raise();
  changes_->activateWindow();
}

// Marks again even when the Changes window is closed, since an edit can alter which things are
// used.
void ViewMenu::HistoryChanged() {
  if (ChangesWindow* changes = ExistingChanges()) changes->Refresh();
  MarkUnused();
}

void ViewMenu::View_Unused_Click() {
  // Qt toggles a checkable action before it emits triggered, so this is the new state.
  unusedShown_ = menu_->findChild<QAction*>("View_Unused")->isChecked();
  MarkUnused();
}

void ViewMenu::MarkUnused() {
  // Stays empty when the switch is off and when counting fails; in both cases the loop below
  // clears the grey from each picture.
  std::optional<LevelUsage> usage;
  try {
    if (unusedShown_) usage = CountUses(LevelOf(program_()));
  } catch (const KstvError&) {
    // A level whose tables leave the image greys nothing; its windows say why.
  }
  // A window that is not open is simply not found; the call made when it opens marks it.
  for (const UnusedMarks& marks : UnusedPictures)
    for (QWidget* window : windows_())
      if (window->objectName() == marks.Window)
        if (auto* picture = window->findChild<platform::PictureBox*>(marks.Picture)) {
          picture->SetGreyedCells(usage ? marks.Cells(*usage, *window) : std::vector<QRect>{});
          // The cells of such a picture depend on the scroll position, so a move must mark them
          // again. This runs on every marking, and UniqueConnection keeps the connections from
          // piling up.
          if (auto* scroll = marks.Scroll ? window->findChild<QScrollBar*>(marks.Scroll) : nullptr)
            connect(scroll, &QScrollBar::valueChanged, this, &ViewMenu::MarkUnused,
                    Qt::UniqueConnection);
        }
}

ChangesWindow* ViewMenu::ExistingChanges() const {
  // On close Qt clears WA_DeleteOnClose and deletes the window later, from the event loop. In
  // between the pointer is still set, so the cleared attribute is what tells that the window is
  // going.
  return changes_ && changes_->testAttribute(Qt::WA_DeleteOnClose) ? changes_.data() : nullptr;
}

void ViewMenu::CloseChanges() {
  if (ChangesWindow* changes = ExistingChanges()) changes->close();
}

void ViewMenu::View_Overlays_Click() {
  ShowOverlays(overlays_->isChecked());
  if (settings_) settings_->setValue(OverlaysKey, overlaysShown_);
}

// Ticks and stores the choice without touching the open windows.
void ViewMenu::View_Scale_Click(int percent) {
  CheckScale(percent);
  if (settings_) settings_->setValue(ScaleKey, percent);
}

// Sets the tick as well as the pictures, so that stored settings and clicks can share it.
void ViewMenu::ShowOverlays(bool shown) {
  overlaysShown_ = shown;
  overlays_->setChecked(shown);
  for (QWidget* window : windows_())
    for (auto* picture : window->findChildren<platform::PictureBox*>())
      picture->SetOverlaysShown(shown);
}

Inspector* ViewMenu::ExistingInspector() const {
  // The same test as in ExistingChanges, for a closed window still waiting to be deleted.
  return inspector_ && inspector_->testAttribute(Qt::WA_DeleteOnClose) ? inspector_.data()
                                                                       : nullptr;
}

void ViewMenu::CloseInspector() {
  if (Inspector* inspector = ExistingInspector()) inspector->close();
}

}  // namespace kstv
