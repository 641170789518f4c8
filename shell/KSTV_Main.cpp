// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KSTV_Main.h"

#include <unistd.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/ConfigLoader.h"
#include "config/Errors.h"
#include "game/Clip.h"
#include "game/FileWrite.h"
#include "game/LevelStart.h"
#include "game/PalAnim.h"
#include "game/Program.h"
#include "game/Rebase.h"
#include "game/RecoveryFolder.h"
#include "game/RecoverySession.h"
#include "game/ScreenUpdate.h"
#include "game/Startup.h"
#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "platform/PrintedText.h"
#include "shell/CloseKeys.h"
#include "shell/DiskBar.h"
#include "shell/DiskWatch.h"
#include "shell/EditKeys.h"
#include "shell/ImageDrop.h"
#include "shell/ImageFiles.h"
#include "shell/PathText.h"
#include "shell/RecentImages.h"
#include "shell/ShowUses.h"
#include "shell/StartView.h"
#include "shell/StatusLine.h"
#include "shell/UserDialogs.h"
#include "shell/ViewMenu.h"
#include "views/EnemyView.h"
#include "windows/DumpRes.h"
#include "windows/EnemEd.h"
#include "windows/LevelMap.h"
#include "windows/PalChart.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {

namespace {

// Builds the main window, which owns the loaded Program and makes the tool windows on demand from
// one table, indexed by ToolId. Menu items, buttons and other windows reach a tool window through
// Ensure, which makes it hidden, and OpenTool, which draws and then presents it. Edits come back
// through the history's OnChange to HistoryChanged, which updates the menus, the title mark and
// the recovery file. Opening or reloading an image swaps the Program in ReplaceProgram: the tool
// windows made on the old one go first, then the file handling is attached anew, and the caller
// runs Load to draw. Changing the level keeps the Program but closes and reopens the windows.
constexpr int PalAnimIntervalMs = 15;

// The menus, in the menu bar's order. Items that act on the edits work from
// every window; opening another image (which closes the tool windows) only
// from the main window.
struct MenuItem {
  // Becomes the action's object name, by which actions are looked up later: File_Save in the
  // constructor, Edit_Undo and Edit_Redo in BuildMenus. Renaming one of those here makes its
  // findChild return null.
  const char* Name;
  const char* Caption;  // "-": a separator
  const char* Keys;     // its shortcuts, "; " between them
  // Null for separators and for an item that does nothing; BuildMenus then makes no connection.
  void (KSTV_Main::*Handler)();
  Qt::ShortcutContext Context = Qt::ApplicationShortcut;
};
struct MenuTable {
  const char* Name;
  const char* Title;
  std::span<const MenuItem> Items;
};
const MenuItem FileItems[] = {
    {"File_Open", "&Open Image…", "Ctrl+O", &KSTV_Main::File_Open_Click, Qt::WindowShortcut},
    {"File_Save", "&Save", "Ctrl+S", &KSTV_Main::File_Save_Click},
    {"File_SaveAs", "Save Image &As…", "Ctrl+Shift+S", &KSTV_Main::File_SaveAs_Click},
    {"File_ExportIps", "&Export IPS Patch…", "", &KSTV_Main::File_ExportIps_Click},
    {"File_ExportBps", "Export &BPS Patch…", "", &KSTV_Main::File_ExportBps_Click},
    {"File_ApplyPatch", "Appl&y Patch…", "", &KSTV_Main::File_ApplyPatch_Click},
    {"", "-", "", nullptr},
    {"File_Quit", "&Quit", "Ctrl+Q", &KSTV_Main::File_Quit_Click},
};
const MenuItem EditItems[] = {
    {"Edit_Undo", "&Undo", "Ctrl+Z", &KSTV_Main::Edit_Undo_Click},
    {"Edit_Redo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", &KSTV_Main::Edit_Redo_Click},
    {"", "-", "", nullptr},
    {"Edit_Copy", "&Copy", "Ctrl+C", &KSTV_Main::Edit_Copy_Click},
    {"Edit_Paste", "&Paste", "Ctrl+V", &KSTV_Main::Edit_Paste_Click},
};
// After the tool windows' items (the table below).
const MenuItem ViewItems[] = {
    {"", "-", "", nullptr}, {"View_Misc", "&Miscanneleous", "", nullptr},  // has no handler
};
const MenuTable Menus[] = {
    {"Menu_File", "&File", FileItems},
    {"Menu_Edit", "&Edit", EditItems},
    {"Menu_View", "&Level Editor", ViewItems},
};
// BuildMenus compares each menu's Name with this to decide where AddToolItems runs, ahead of the
// menu's own items. It has to equal a Name in Menus, or the Menu rows of ToolWindows would appear
// in no menu.
constexpr std::string_view ToolMenu = "Menu_View";

// The tool windows, by ToolId: how each is made (hidden, its load handler
// run), drawn before it is shown (its Update; none: shown as it stands), and
// opened: an item of the Level Editor menu at its place there, an item of the
// View menu (a window beyond the design: its first place is planned around
// the designed windows'), the main window's button, or a button of another
// window (no opener here).
using Id = KSTV_Main::ToolId;
// AddToolItems picks up the Menu rows and the constructor the ViewMenu and Button rows. An
// Elsewhere row gets nothing to click here and is opened by code, as ShowPalChart does.
enum class Opener : uint8_t { Menu, ViewMenu, Button, Elsewhere };
struct ToolWindowRow {
  Id Tool;
  const char* Item;     // the opener's object name
  const char* Caption;  // the opener's caption
  const char* Keys;     // the menu item's shortcuts
  Opener Place;
  // Read only for Menu rows, which AddToolItems sorts by it: SBD Special 0, Tile Table 1, TSA
  // Table 2, Enemy Editor 3, although the rows themselves must stand in ToolId order.
  int MenuPlace;   // the menu item's place among the tool windows' items
  QRect Button;    // the button's geometry
  QSize Designed;  // its outer size as designed (or as first opened): the first places before it
                   // exists
  platform::FixedWindow* (*Make)(Program&, WindowHost&);
  void (*Update)(platform::FixedWindow&);
};

// Hands back a bare pointer. tools_ only watches the window through a QPointer; it is destroyed by
// its delete-on-close attribute, set in Ensure, or by DeleteToolWindows.
template <class W>
platform::FixedWindow* Make(Program& program, WindowHost& host) {
  return new W(program, host);
}
// The cast is unchecked. It holds because each row that has a Draw names the same class in its
// Make, and RowOf(id) always goes with the window kept at that id; a row mixing two classes would
// be undefined behaviour.
template <class W>
void Draw(platform::FixedWindow& window) {
  static_cast<W&>(window).Update();
}

// clang-format off
constexpr std::array<ToolWindowRow, KSTV_Main::ToolWindowCount> ToolWindows{{
    {Id::TileTable,  "View_TT",     "&Tile Table",   "", Opener::Menu,      1, {},                  {265, 284}, &Make<TileTable>,  &Draw<TileTable>},
    {Id::TSATable,   "View_TSAT",   "TS&A Table",    "", Opener::Menu,      2, {},                  {407, 273}, &Make<TSATable>,   &Draw<TSATable>},
    {Id::SBDSpecial, "View_SBDS",   "&SBD Special",  "", Opener::Menu,      0, {},                  {625, 465}, &Make<SBDSpecial>, &Draw<SBDSpecial>},
    {Id::EnemEd,     "View_EnemEd", "&Enemy Editor", "", Opener::Menu,      3, {},                  {554, 491}, &Make<EnemEd>,     &Draw<EnemEd>},
    {Id::PalChart,   "",            "",              "", Opener::Elsewhere, 0, {},                  {282, 272}, &Make<PalChart>,   nullptr},
    {Id::DumpRes,    "Command1",    "DumpRes",       "", Opener::Button,    0, {8, 160, 105, 17},   {455, 400}, &Make<DumpRes>,    nullptr},
    {Id::LevelMap,   "View_LevelMap", "Level &Map",  "Ctrl+M", Opener::ViewMenu, 0, {},             LevelMap::StartSize, &Make<LevelMap>, &Draw<LevelMap>},
}};
// clang-format on

constexpr bool ToolTableInIdOrder() {
  // Evaluated at compile time: the row at index i must carry the ToolId whose value is i. Swapping
  // two rows therefore stops the build instead of making RowOf open the wrong window.
  for (size_t i = 0; i < ToolWindows.size(); ++i)
    if (static_cast<size_t>(ToolWindows[i].Tool) != i) return false;
  return true;
}
static_assert(ToolTableInIdOrder(), "ToolWindows is indexed by ToolId, as ToolWindowNames is");

// Plain indexing, valid because of the assertion above; an id beyond the table makes at() throw
// std::out_of_range.
const ToolWindowRow& RowOf(Id id) { return ToolWindows.at(static_cast<size_t>(id)); }
std::string_view NameOf(Id id) { return KSTV_Main::ToolWindowNames.at(static_cast<size_t>(id)); }
// Knows the tool windows only and gives nothing for other names. That is why ExistingWindow and
// OpenWindow compare with the main window's object name before they ask here.
std::optional<Id> ToolNamed(std::string_view name) {
  for (const ToolWindowRow& row : ToolWindows)
    if (NameOf(row.Tool) == name) return row.Tool;
  return std::nullopt;
}

constexpr const char* AppName = "Kestrova X";

// The Level menu's items, one per level: Ctrl+1 for level 0. The title has
// no underlined letter: each of its letters is another menu's.
constexpr const char* LevelMenuTitle = "Level";
// Indexed by level, so the list must grow with LevelCount: a larger count would leave null
// pointers at the end, a smaller one would not compile.
constexpr std::array<const char*, LevelCount> LevelKeys{"Ctrl+1", "Ctrl+2", "Ctrl+3"};

// The conflicts listed in the question; the rest are counted.
constexpr size_t ListedConflicts = 12;

// digits is the least width, filled with zeros: 0x1a2b with 5 digits gives 0x01A2B. toUpper also
// turns the prefix into 0X, which is put back; hex digits contain no X, so nothing else is
// replaced.
QString Hex(int64_t value, int digits) {
  return QString("0x%1").arg(value, digits, 16, QChar('0')).toUpper().replace("0X", "0x");
}

// The question for a reload that found conflicts. With 15 of them it says "15 bytes", lists the
// first 12 and adds "and 3 more"; a single one is called "byte" without a number.
QString ConflictsText(const QString& image, const std::vector<RebaseConflict>& conflicts) {
  QString text =
      QString("%1 edited %2 that the other program changed too:\n")
          .arg(image)
          .arg(conflicts.size() == 1 ? QString("byte") : QString("%1 bytes").arg(conflicts.size()));
  for (size_t i = 0; i < conflicts.size() && i < ListedConflicts; ++i) {
    const RebaseConflict& c = conflicts[i];
    text += QString("%1: opened %2, on disk %3, yours %4\n")
                .arg(Hex(c.Offset, 5), Hex(c.Opened, 2), Hex(c.OnDisk, 2), Hex(c.Yours, 2));
  }
  if (conflicts.size() > ListedConflicts)
    text += QString("and %1 more\n").arg(conflicts.size() - ListedConflicts);
  return text + "Keep your bytes, or the disk's, at all of them?";
}

// An Edit item's text: its caption and the step it would undo or redo.
QString StepText(const char* caption, const HistoryStep* step) {
  return step ? QString(caption) + " " + QString::fromStdString(step->Name) : QString(caption);
}

// A folder that exists but that this user may not write into (an installed
// demo's, a read-only disk); any other failure is the write's to report.
bool FolderRefusesWrites(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  // errno means something only after access has failed, so the order of the operands matters, and
  // no other call may come between them.
  return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

}  // namespace

// The order of the steps counts. BuildMenus comes first because later steps look up Menu_File,
// File_Save and the undo and redo actions; the disk bars must exist before AttachProgram hides
// them. No dialogs are set yet, so this first AttachProgram watches no files; SetDialogs and
// SetRecoveryFolder attach again.
KSTV_Main::KSTV_Main(std::unique_ptr<Program> program, platform::FailureSink sink)
    : FixedWindow("Kestrova X[*]", QSize(312, 208)),
      program_(std::move(program)),
      guard_(std::move(sink)) {
  setObjectName("KSTV_Main");
  setWindowFlag(Qt::WindowMinimizeButtonHint);
  listing_ = new platform::PrintedText(Client());
  listing_->setObjectName("Listing");
  BuildMenus();
  // The view menu gets the program through a function that reads program_ at each call. A
  // reference kept from here would dangle once ReplaceProgram has put another program in its
  // place.
  viewMenu_ = std::make_unique<ViewMenu>(
      *MenuBar(), [this]() -> const Program& { return *program_; }, guard_,
      [this] { return LiveToolWindows(); });
  uses_ = std::make_unique<ShowUses>(*this);
  viewMenu_->OnChangeChosen(
      [this](int64_t offset) { guard_.Run([&] { ShowChangedByte(offset); }); });
  for (const ToolWindowRow& row : ToolWindows) {
    if (row.Place == Opener::ViewMenu) {
      auto* action = new QAction(row.Caption, this);
      action->setObjectName(row.Item);
      action->setShortcuts(QKeySequence::listFromString(row.Keys));
      action->setShortcutContext(Qt::ApplicationShortcut);
      connect(action, &QAction::triggered, this,
              guard_.Wrap([this, id = row.Tool] { OpenTool(id); }));
      viewMenu_->AddWindowItem(*action);
    }
    if (row.Place != Opener::Button) continue;
    auto* button = new QPushButton(row.Caption, Client());
    button->setObjectName(row.Item);
    button->setGeometry(row.Button);
    connect(button, &QPushButton::clicked, this,
            guard_.Wrap([this, id = row.Tool] { OpenTool(id); }));
  }
  status_ = std::make_unique<StatusLine>(*StatusBar());
  QMenu* file = findChild<QMenu*>("Menu_File");
  QMenu* recent = new QMenu("Open &Recent", file);
  recent->setObjectName("Menu_Recent");
  // Inserted before File_Save, so the submenu stands directly below Open Image.
  file->insertMenu(findChild<QAction*>("File_Save"), recent);
  recent_ = std::make_unique<RecentImages>(
      *recent, [this](const std::filesystem::path& image) { OpenChosenImage(image); },
      [this](const std::filesystem::path& image) {
        Said("Not found: " + PathText(image.filename()));
        if (dialogs_)
          dialogs_->Tell(*this, "\"" + PathText(image) +
                                    "\" is no longer there; it is taken off the recent images.");
      });
  QMenu* display = findChild<QMenu*>("Menu_Display");
  display->addSeparator();
  QAction* arrange = display->addAction("&Arrange Windows");
  arrange->setObjectName("View_Arrange");
  connect(arrange, &QAction::triggered, this, guard_.Wrap([this] { View_Arrange_Click(); }));
  drop_ = std::make_unique<ImageDrop>(
      [this](const std::filesystem::path& image) { OpenChosenImage(image); });
  drop_->Watch(*this);
  places_.SetToolWindows([this] { return AllToolWindows(); });
  palAnimT_ = new QTimer(this);
  palAnimT_->setObjectName("PalAnimT");
  palAnimT_->setInterval(PalAnimIntervalMs);
  connect(palAnimT_, &QTimer::timeout, this, [this] {
    // Cleared only by the last statement of the guarded call, so an exception anywhere in the tick
    // leaves it true and stops the timer. Opening or reloading an image and choosing a level start
    // the timer again when animating_ is set.
    bool failed = true;
    guard_.Run([&] {
      PalAnimT_Timer();
      failed = false;
    });
    if (failed) palAnimT_->stop();  // one report, not one every 15 ms
  });
  FixSize();
  // The listing fills the whole client area, so it has to be read after FixSize and then put at
  // the bottom of the stack; above its siblings it would hide the button.
  listing_->setGeometry(Client()->rect());
  listing_->lower();
  BuildDiskBars();
  AttachProgram();
}

void KSTV_Main::BuildDiskBars() {
  watch_ = new DiskWatch(this, [this] { CheckDisk(); });
  // AfterFiles stands outside the guarded call, so the bars are brought up to date even when the
  // handler failed. File_SaveAs_Click has by then called it itself; the second call finds the
  // reload request already cleared and only checks the disk again.
  const auto act = [this](void (KSTV_Main::*handler)()) {
    return [this, handler] {
      guard_.Run([&] { (this->*handler)(); });
      AfterFiles();
    };
  };
  imageBar_ = new DiskBar(Client(), "ImageBar",
                          {{"SaveAs", "Save As…", act(&KSTV_Main::File_SaveAs_Click)},
                           {"Reload", "Reload",
                            [this] {
                              guard_.Run([&] { ReloadImage(); });
                              AfterFiles();
                            }},
                           {"WriteOver", "Write Over",
                            [this] {
                              guard_.Run([&] { files_->WriteOverChangedImage(); });
                              AfterFiles();
                            }},
                           {"Keep", "Keep Editing", [] {}}});
  configBar_ = new DiskBar(Client(), "ConfigBar",
                           {{"ReadAgain", "Read Again", act(&KSTV_Main::ReloadConfig)},
                            {"Ignore", "Ignore", [this] {
                               // Not asked again about this version of the file.
                               try {
                                 // CheckDisk compares the file with config_, so taking the present
                                 // state as the known one silences the bar until the file changes
                                 // again. When the file cannot be read, the old record stays.
                                 config_ = RecordOnDisk(ConfigPath());
                               } catch (const KstvError&) {
                               }
                             }}});
}

KSTV_Main::~KSTV_Main() {
  // The steps the tool windows still hold end without a report to a window
  // that is going.
  program_->RomImage.History().OnChange = nullptr;
  // Done in the body, while program_ and the other members still exist: each tool window was made
  // with references to the program and to this window as its host.
  DeleteToolWindows();
}

// Unlike closing, this sends the windows no close event and takes effect at once. A slot never
// filled, or whose window is already destroyed, holds null, and deleting null does nothing.
void KSTV_Main::DeleteToolWindows() {
  // The tool windows have no owner; they end with the main window or its program.
  for (QPointer<platform::FixedWindow>& window : tools_) delete window.data();
}

void KSTV_Main::BuildMenus() {
  for (const MenuTable& table : Menus) {
    QMenu* menu = MenuBar()->addMenu(table.Title);
    menu->setObjectName(table.Name);
    if (table.Name == ToolMenu) AddToolItems(*menu);
    for (const MenuItem& item : table.Items) {
      if (item.Caption == std::string_view("-")) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(item.Caption);
      action->setObjectName(item.Name);
      action->setShortcuts(QKeySequence::listFromString(item.Keys));
      action->setShortcutContext(item.Context);
      if (item.Handler)
        connect(action, &QAction::triggered, this,
                guard_.Wrap([this, h = item.Handler] { (this->*h)(); }));
    }
  }
  undo_ = findChild<QAction*>("Edit_Undo");
  redo_ = findChild<QAction*>("Edit_Redo");
  BuildLevelMenu();
}

void KSTV_Main::AddToolItems(QMenu& menu) {
  std::vector<const ToolWindowRow*> items;
  for (const ToolWindowRow& row : ToolWindows)
    if (row.Place == Opener::Menu) items.push_back(&row);
  std::ranges::sort(items, {}, &ToolWindowRow::MenuPlace);
  for (const ToolWindowRow* row : items) {
    QAction* action = menu.addAction(row->Caption);
    action->setObjectName(row->Item);
    action->setShortcuts(QKeySequence::listFromString(row->Keys));
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this,
            guard_.Wrap([this, id = row->Tool] { OpenTool(id); }));
  }
}

void KSTV_Main::BuildLevelMenu() {
  QMenu* menu = MenuBar()->addMenu(LevelMenuTitle);
  menu->setObjectName("Menu_Level");
  levels_ = new QActionGroup(menu);
  levels_->setExclusive(true);
  for (int level = 0; level < LevelCount; ++level) {
    QAction* action = menu->addAction(QString("Level &%1").arg(level));
    action->setObjectName(QString("Level_%1").arg(level));
    action->setCheckable(true);
    action->setShortcut(QKeySequence(LevelKeys[static_cast<size_t>(level)]));
    action->setShortcutContext(Qt::ApplicationShortcut);
    levels_->addAction(action);
    // Qt has already moved the check to the clicked item when this runs, whether or not the level
    // can be entered. ShowLevel therefore follows outside the guarded call and sets the check from
    // CurLevel.
    connect(action, &QAction::triggered, this, [this, level] {
      guard_.Run([&] { ChooseLevel(level); });
      ShowLevel();  // a level that failed leaves the check where it was
    });
  }
}

// level must lie between 0 and LevelCount - 1; QList::at does not check its index in release
// builds.
QAction& KSTV_Main::LevelAction(int level) const { return *levels_->actions().at(level); }

// Setting the check emits toggled but not triggered, so this does not run ChooseLevel again. A
// CurLevel outside the menu leaves the checks alone.
void KSTV_Main::ShowLevel() {
  const QList<QAction*> actions = levels_->actions();
  const int current = program_->Level.CurLevel;
  if (current >= 0 && current < actions.size()) actions[current]->setChecked(true);
}

// A list made at the time of the call, so callers can close the windows while they go through it.
// It includes windows that exist but are still hidden.
std::vector<QWidget*> KSTV_Main::LiveToolWindows() const {
  std::vector<QWidget*> windows;
  for (const ToolWindowRow& row : ToolWindows)
    if (QWidget* w = Live(row.Tool)) windows.push_back(w);
  return windows;
}

// settings must not be null. The recent images get a second QSettings on the same file, made
// before the original is moved away to the view menu.
void KSTV_Main::UseSettings(std::unique_ptr<QSettings> settings) {
  recent_->UseSettings(std::make_unique<QSettings>(settings->fileName(), settings->format()));
  viewMenu_->UseSettings(std::move(settings));
}

void KSTV_Main::PointerOver(const PointerPlace& place) {
  guard_.RunRepeating([&] { viewMenu_->PointerOver(place); });
}

bool KSTV_Main::OverlaysShown() const { return viewMenu_->OverlaysShown(); }

// With the table open, the window itself makes the selection. Otherwise only the program's
// selection is set: the table has 16 blocks to a row, so block 35 becomes row 2, column 3.
void KSTV_Main::SelectBlock(int block) {
  if (Live(Id::TSATable)) {
    TSATableWnd().SelectBlock(block);
    return;
  }
  program_->TsaSelRow = block / 16;
  program_->TsaSelCol = block % 16;
}

// Tells only windows that exist already; a closed one is passed over and not made for this.
void KSTV_Main::ShowPickedColour() {
  if (Live(Id::TSATable)) TSATableWnd().ShowPickedColour();
  if (Live(Id::EnemEd)) EnemEdWnd().ShowPickedColour();
}

// Works as SelectBlock does, for the tile table: with the window closed, tile 200 is kept as row
// 12, column 8.
void KSTV_Main::SelectTile(int tile) {
  if (Live(Id::TileTable)) {
    TileTableWnd().MarkTile(tile);
    return;
  }
  program_->TileSelRow = tile / 16;
  program_->TileSelCol = tile % 16;
}

// ImageFiles takes the dialogs pointer when it is made, so a new one has to be built. It starts
// without the old one's record of saved files, so this belongs before the first save.
void KSTV_Main::SetDialogs(std::unique_ptr<UserDialogs> dialogs) {
  dialogs_ = std::move(dialogs);
  AttachProgram();
}

// Rebuilds ImageFiles too, because a recovery session is given to it at construction. An image
// without a path gets no session even then.
void KSTV_Main::SetRecoveryFolder(const std::filesystem::path& folder) {
  recoveryFolder_ = folder;
  AttachProgram();
}

std::filesystem::path KSTV_Main::RecoveryFile() const { return files_->RecoveryFile(); }

void KSTV_Main::SettleRecovery() { files_->WaitForRecovery(); }

std::filesystem::path KSTV_Main::ProgramFolder() const {
  if (!programFolder_.empty()) return programFolder_;
  return QCoreApplication::applicationDirPath().toStdString();
}

// The recovery session is the one handed over by a reload, else a new one when a recovery folder
// is set and the image has a path, else none. files_ is replaced before OnChange is set, because
// HistoryChanged uses it. Without dialogs the function ends before any file is watched.
void KSTV_Main::AttachProgram(std::unique_ptr<RecoverySession> recovery) {
  if (!recovery && recoveryFolder_ && !program_->Image.Path.empty())
    recovery = std::make_unique<RecoverySession>(
        RecoveryFolder(*recoveryFolder_), program_->Image.Path, [this](const std::string& failure) {
          // From the worker: handled on the GUI thread, by the files then attached.
          QMetaObject::invokeMethod(
              this,
              [this, failure] {
                // The call is queued with this window as its context, so Qt drops it when the
                // window is destroyed first.
                if (files_) files_->RecoveryOutcome(failure);
              },
              Qt::QueuedConnection);
        });
  files_ =
      std::make_unique<ImageFiles>(*program_, *this, guard_, dialogs_.get(), std::move(recovery));
  files_->OnDone = [this](const QString& done) { Said(done); };
  program_->RomImage.History().OnChange = [this] { guard_.Run([this] { HistoryChanged(); }); };
  ShowHistory();
  ShowLevel();
  // The editor's own: the export tool asks nothing and watches nothing.
  imageBar_->hide();
  configBar_->hide();
  // Stays empty when there is no config file or it cannot be read just below. CheckDisk then has
  // nothing to compare with and does not show the config bar.
  config_.reset();
  if (!dialogs_) return;
  std::vector<std::filesystem::path> watched;
  if (!program_->Image.Path.empty()) watched.push_back(program_->Image.Path);
  if (const std::filesystem::path config = ConfigPath(); !config.empty()) {
    watched.push_back(config);
    try {
      config_ = RecordOnDisk(config);
    } catch (const KstvError&) {
    }
  }
  watch_->Watch(watched);
}

// Resolved, so that links lead to the file itself. An empty result means that the program has no
// config input: nothing is watched for it and ReloadConfig does nothing.
std::filesystem::path KSTV_Main::ConfigPath() const {
  for (const InputFile& input : program_->InputFiles)
    if (input.Role == "config") return Resolved(input.Path);
  return {};
}

// fresh must not be null. The old history's callback is cut first, so that steps ended by the
// dying tool windows are not reported. Whatever reads the old program has to go before the
// assignment destroys it. files_ still refers to that program until AttachProgram replaces it, so
// nothing may use files_ between those two lines.
void KSTV_Main::ReplaceProgram(std::unique_ptr<Program> fresh,
                               std::unique_ptr<RecoverySession> recovery) {
  program_->RomImage.History().OnChange = nullptr;
  DeleteToolWindows();
  viewMenu_->CloseInspector();  // it reads the program that goes
  viewMenu_->CloseChanges();
  program_ = std::move(fresh);
  AttachProgram(std::move(recovery));
}

// ImageFiles only notes that a reload is wanted, because ReloadImage replaces files_, the very
// object that asked. It is carried out here, after that object's methods have returned.
void KSTV_Main::AfterFiles() {
  if (files_->TakeReload()) guard_.Run([&] { ReloadImage(); });
  CheckDisk();
}

void KSTV_Main::CheckDisk() {
  if (!dialogs_) return;
  bool image = false, config = false;
  // A file that cannot be read now is not as the editor left it.
  try {
    image = files_->OpenedImageChanged();
  } catch (const KstvError&) {
    image = true;
  }
  try {
    const std::filesystem::path path = ConfigPath();
    // A file that has vanished gives an empty record, which also differs from config_, so a
    // deleted config raises the bar as a changed one does.
    config = !path.empty() && config_ && RecordOnDisk(path) != config_;
  } catch (const KstvError&) {
    config = true;
  }
  if (image) {
    const std::filesystem::path& path = program_->Image.Path;
    imageBar_->Show(ChangedText(PathText(path), PathText(BackupPath(path))));
  } else {
    imageBar_->hide();
  }
  if (config)
    configBar_->Show(QString("\"%1\" has changed on disk. Read it again? The level starts again "
                             "on the image as edited; the edits and their history stay.")
                         .arg(PathText(ConfigPath())),
                     imageBar_);
  else
    configBar_->hide();
}

// Carries the edits over to the image as it now lies on disk. RebaseEdits compares three states:
// the bytes last known on disk, the edited ones and the fresh ones. A byte known as 0x10, now 0x20
// on disk and 0x30 in the editor, is a conflict to ask about. The new program is read and the
// question answered before anything is replaced, so a failed read or Cancel leaves the session as
// it was.
bool KSTV_Main::ReloadImage() {
  Program& old = *program_;
  if (old.Image.Path.empty()) return false;
  old.RomImage.History().Settle();
  std::unique_ptr<Program> fresh =
      StartProgram(PathsForImage(old.Image.Path, ProgramFolder()), old.Level.CurLevel);
  const Rebase rebase = RebaseEdits(BytesOnDisk(old.Image, old.RomImageAsRead),
                                    old.RomImage.Bytes(), fresh->RomImage.Bytes());
  ConflictChoice keep = ConflictChoice::Yours;
  if (!rebase.Conflicts.empty()) {
    if (!dialogs_) return false;
    switch (dialogs_->AskConflicts(
        *this, ConflictsText("\"" + PathText(old.Image.Path) + "\"", rebase.Conflicts))) {
      case UserDialogs::Conflicts::KeepYours:
        break;
      case UserDialogs::Conflicts::KeepDisk:
        keep = ConflictChoice::Disk;
        break;
      case UserDialogs::Conflicts::Cancel:
        return false;
    }
  }
  // Collected now because ReplaceProgram deletes the windows. The views point into
  // ToolWindowNames, not into the windows, so they stay valid.
  std::vector<std::string_view> shown;
  for (std::string_view name : ToolWindowNames)
    if (const QWidget* w = ExistingWindow(name); w && w->isVisible()) shown.push_back(name);
  // Taken before ReplaceProgram, which puts a new ImageFiles in place of the one that holds them.
  // Without them, the next Save would ask for a name again.
  ImageFiles::Saves saves = files_->SavesMade();
  // The same session goes on: its recovery file and lock are this image's.
  ReplaceProgram(std::move(fresh), files_->TakeRecovery());
  files_->KeepSaves(std::move(saves));
  // The reference old is dead since the replacement, so everything from here on goes through
  // program_.
  ReapplyEdits(program_->RomImage, ReappliedBytes(rebase, keep));
  files_->EditsChanged();  // the recovery file goes by the file as it is now
  if (animating_) palAnimT_->start();
  listing_->Cls();
  Load();
  for (std::string_view name : shown) OpenWindow(name);
  return true;
}

// All or nothing up to the catch block: the file is parsed into local objects, swapped in, and
// tried on the current level. Only when that works are the listing, the file's identity and
// config_ updated and the level started again.
void KSTV_Main::ReloadConfig() {
  const std::filesystem::path path = ConfigPath();
  if (path.empty()) return;
  const FileRead read = ReadInputFile(path, ConfigReadLimit);
  Program& p = *program_;
  std::vector<std::string> listing;
  ConfigStore cfg;
  ConfigLabels labels;
  try {
    LoadConfig(read.Bytes, true, listing, cfg, labels);
  } catch (const ConfigLimitError& e) {
    // LoadConfig sees only bytes, so the error is raised again with the file's path in it.
    throw ConfigLimitError(path.string(), e.Limit(), e.Offset());
  }
  // From here until a failure swaps them back, cfg and labels hold the previous configuration.
  std::swap(p.Cfg, cfg);
  std::swap(p.CfgLabels, labels);
  try {
    // What the level's start reads, read first: a config whose level leaves
    // the image puts the one before back.
    const LevelStart start = PrepareLevel(p, p.Level.CurLevel);
    TryEnemyPictures(LevelOf(p, start), 0, 0);
  } catch (...) {
    std::swap(p.Cfg, cfg);
    std::swap(p.CfgLabels, labels);
    throw;
  }
  p.Listing = std::move(listing);
  for (InputFile& input : p.InputFiles)
    if (input.Role == "config") input.Identity = read.Identity;
  // Made from the bytes just parsed, not from a second look at the disk, so a change that another
  // program makes after the read still shows as one. The smaller of the two sizes keeps first()
  // within a file shorter than GameImage::Size.
  config_ = RecordOf(
      read.Stamp(),
      std::span(read.Bytes)
          .first(std::min<size_t>(read.Bytes.size(), static_cast<size_t>(GameImage::Size))));
  listing_->Cls();
  for (const std::string& line : p.Listing)
    listing_->Print(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  ChooseLevel(p.Level.CurLevel);
}

// AttachProgram sets this as the history's OnChange, inside one guarded call, so an exception from
// one of these steps skips those after it.
void KSTV_Main::HistoryChanged() {
  uses_->Refresh();
  ShowHistory();
  viewMenu_->HistoryChanged();
  files_->EditsChanged();
}

void KSTV_Main::ShowHistory() {
  const EditHistory& history = program_->RomImage.History();
  undo_->setText(StepText("&Undo", history.UndoStep()));
  undo_->setEnabled(history.UndoStep() != nullptr);
  redo_->setText(StepText("&Redo", history.RedoStep()));
  redo_->setEnabled(history.RedoStep() != nullptr);
  // Qt shows its modified mark where the title has "[*]", so a title set without that placeholder
  // shows none.
  setWindowModified(history.Modified());
}

// The windows hear of the bytes from the history and redraw what shows them.
void KSTV_Main::Edit_Copy_Click() {
  // Null when no window of this program is active; nothing is copied then.
  if (QWidget* window = QApplication::activeWindow()) CopyFrom(*window);
}

void KSTV_Main::Edit_Paste_Click() {
  if (QWidget* window = QApplication::activeWindow()) PasteInto(*window);
}

// False when the window is not a SurfaceWindow or names no place to copy from; the clipboard is
// then left alone. Otherwise the record goes out in two forms: the editor's own format, which
// PasteInto reads, and plain text for other programs.
bool KSTV_Main::CopyFrom(QWidget& window) {
  const auto* tool = dynamic_cast<SurfaceWindow*>(&window);
  const std::optional<ClipPlace> place = tool ? tool->ClipTarget() : std::nullopt;
  if (!place) return false;
  const Clip clip = CopyRecord(LevelOf(*program_), *place);
  const std::vector<uint8_t> data = ClipData(clip);
  auto* mime = new QMimeData;
  mime->setData(
      QString::fromLatin1(ClipMimeType.data(), static_cast<qsizetype>(ClipMimeType.size())),
      QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
  mime->setText(QString::fromStdString(ClipText(clip)));
  // The clipboard takes ownership of mime, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
  return true;
}

// The result says whether the window has a place to paste into, not whether anything was pasted:
// an empty clipboard, data that does not parse or a record of another kind also gives true and
// changes nothing.
bool KSTV_Main::PasteInto(QWidget& window) {
  const auto* tool = dynamic_cast<SurfaceWindow*>(&window);
  const std::optional<ClipPlace> place = tool ? tool->ClipTarget() : std::nullopt;
  if (!place) return false;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime) return true;
  const QByteArray data = mime->data(
      QString::fromLatin1(ClipMimeType.data(), static_cast<qsizetype>(ClipMimeType.size())));
  // The span only looks into data, which has to stay alive until the clip is parsed.
  const std::optional<Clip> clip = ParseClipData(std::span(
      reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())));
  if (!clip || clip->From.Kind != place->Kind) return true;
  // Declared before the write and alive to the end of the function, so the whole paste happens
  // within this one named step.
  const EditStep step(program_->RomImage.History(), PasteStepName(*place));
  PasteRecord(*program_, *clip, *place);
  return true;
}

void KSTV_Main::Edit_Undo_Click() { program_->RomImage.Undo(); }

void KSTV_Main::Edit_Redo_Click() { program_->RomImage.Redo(); }

// Passes over closed windows and those whose row has no Update, the palette chart and DumpRes.
void KSTV_Main::RedrawWindows() {
  for (const ToolWindowRow& row : ToolWindows)
    if (platform::FixedWindow* w = Live(row.Tool); w && row.Update) row.Update(*w);
}

void KSTV_Main::File_Open_Click() {
  if (!dialogs_) return;
  std::filesystem::path suggested = PathOf(QDir::homePath());  // nothing open yet
  if (imageOpen_)
    suggested =
        program_->Image.Path.empty() ? program_->Folder : program_->Image.Path.parent_path();
  if (const auto image = dialogs_->AskFile(*this, UserDialogs::FileKind::ImageToOpen, suggested))
    OpenImage(*image);
}

bool KSTV_Main::OpenImage(const std::filesystem::path& image) {
  // Read and checked before anything is left: a file that fails leaves the session as it was.
  std::unique_ptr<Program> fresh = StartProgram(PathsForImage(image, ProgramFolder()));
  const bool leave = files_->MayLeave("opening another image");
  // Asked whatever the answer was: choosing Save can lead on to the question about an image
  // changed on disk, and Reload there makes MayLeave return false. The old image is then read
  // again and the new one is not opened.
  if (files_->TakeReload()) {
    ReloadImage();
    return false;
  }
  if (!leave) return false;
  ReplaceProgram(std::move(fresh));
  if (!imageOpen_) {
    imageOpen_ = true;
    delete startView_;
    // The callback that ShowStartView gave to recent_ stays set and tests this pointer. Left as it
    // was, it would lead the Add below to a deleted view.
    startView_ = nullptr;
    EnableImageActions(*this, true);
  }
  // Offered first: this session's lock is taken, and another editor on the
  // image told of, even when the screen update fails.
  OfferRecovery();
  if (animating_) palAnimT_->start();  // stopped, maybe, by a failure of the image before
  listing_->Cls();
  // Made absolute, so the entry in the recent images does not depend on the folder the program was
  // started from.
  recent_->Add(program_->Image.Path.empty() ? std::filesystem::absolute(image)
                                            : program_->Image.Path);
  Said("Opened " + PathText(image.filename()));
  Load();
  return true;
}

// The recent images, the start view and file drops call this directly, so the guard belongs here.
// A failure is reported and the open image stays.
void KSTV_Main::OpenChosenImage(const std::filesystem::path& image) {
  guard_.Run([&] { OpenImage(image); });
}

void KSTV_Main::ShowStartView() {
  // While this is false, the palette timer's ticks do nothing and OfferRecovery returns at once.
  // The first image opened sets it and removes the start view.
  imageOpen_ = false;
  startView_ = new StartView(
      *Client(), {[this] { guard_.Run([this] { File_Open_Click(); }); },
                  [this] { guard_.Run([this] { OpenDemo(); }); },
                  [this](const std::filesystem::path& image) { OpenChosenImage(image); }});
  startView_->setGeometry(listing_->geometry().adjusted(0, 0, 0, -24));
  startView_->ShowRecent(recent_->Images());
  recent_->OnChange = [this] {
    if (startView_) startView_->ShowRecent(recent_->Images());
  };
  startView_->show();
  EnableImageActions(*this, false);
  setWindowTitle(AppName);
  status_->ShowImage({}, {});
  Said("No image open");
}

void KSTV_Main::OpenDemo() {
  const std::filesystem::path executable = QCoreApplication::applicationDirPath().toStdString();
  const std::optional<std::filesystem::path> demo = DemoImage(executable);
  if (!demo) {
    std::string places;
    // An empty places means this is the first folder. Two folders A and B come out as "A" or "B",
    // each in quotes.
    for (const std::filesystem::path& folder : DataFolders(executable))
      places += (places.empty() ? "\"" : " or \"") + folder.string() + "\"";
    throw FileError(GameImage::FileName, "no demo beside the program: looked in " + places);
  }
  OpenImage(*demo);
}

void KSTV_Main::ShowImageName() {
  const std::filesystem::path& path = program_->Image.Path;
  const QString name =
      PathText(path.empty() ? std::filesystem::path(GameImage::FileName) : path.filename());
  // The mark after the name, as the desktop's other editors show it.
  setWindowTitle(name + "[*] — " + AppName);
  status_->ShowImage(path, name);
}

void KSTV_Main::Said(const QString& action) { status_->Said(action); }

QString KSTV_Main::LastAction() const { return status_->LastAction(); }

void KSTV_Main::View_Arrange_Click() { places_.Arrange(*this); }

// Gives an entry for each row in ToolId order, open or not. For a closed window the pointer is
// null and the designed size is what is known of it.
std::vector<WindowPlaces::ToolWindow> KSTV_Main::AllToolWindows() {
  std::vector<WindowPlaces::ToolWindow> windows;
  for (const ToolWindowRow& row : ToolWindows) {
    const std::string_view name = NameOf(row.Tool);
    windows.push_back({QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                       row.Designed, Live(row.Tool), row.Place == Opener::ViewMenu});
  }
  return windows;
}

// PrepareLevel and the trial of the enemy pictures come before any change, so a level that fails
// there leaves the current one and its windows alone. After that the windows are closed and made
// anew on the new level, and those that were visible open again.
void KSTV_Main::ChooseLevel(int level) {
  LevelStart start = PrepareLevel(*program_, level);
  TryEnemyPictures(LevelOf(*program_, start), 0, 0);

  std::vector<std::string_view> shown;
  for (std::string_view name : ToolWindowNames)
    if (const QWidget* w = ExistingWindow(name); w && w->isVisible()) shown.push_back(name);
  for (QWidget* w : LiveToolWindows()) w->close();  // their places are remembered
  EnterLevel(*program_, std::move(start));
  ShowLevel();
  viewMenu_->HistoryChanged();  // the bytes are named by the new level's tables
  uses_->Clear();
  if (animating_) palAnimT_->start();  // stopped, maybe, by a failure of the level before
  Update_Scrn();
  // Each window as its menu item opens it: one that cannot draw the level
  // leaves the others to open, and the first failure is the one reported.
  std::exception_ptr failure;
  for (std::string_view name : shown) {
    try {
      OpenWindow(name);
    } catch (const KstvError&) {
      // Only a KstvError is held back like this; an exception of another type ends the loop at
      // once.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void KSTV_Main::OfferRecovery() {
  if (!imageOpen_) return;
  files_->OfferRecovery([this] { RedrawWindows(); });
}

void KSTV_Main::File_Save_Click() {
  files_->Save();
  AfterFiles();
}
void KSTV_Main::File_SaveAs_Click() {
  // False after a cancel and also when the user asked for a reload instead. Nothing joins the
  // recent images then, but AfterFiles must still run to carry out that reload.
  if (files_->SaveAs())
    if (const auto saved = files_->SavesMade().LastSaved)
      recent_->Add(std::filesystem::absolute(*saved));
  AfterFiles();
}
void KSTV_Main::File_ExportIps_Click() { files_->ExportIps(); }

void KSTV_Main::File_ExportBps_Click() { files_->ExportBps(); }

void KSTV_Main::File_ApplyPatch_Click() {
  if (files_->ApplyPatch()) RedrawWindows();
}
void KSTV_Main::File_Quit_Click() { close(); }

// Adds to the listing without clearing it, so OpenImage and ReloadImage call Cls first.
void KSTV_Main::Load() {
  ShowImageName();
  for (const std::string& line : program_->Listing)
    listing_->Print(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  Update_Scrn();
}

void KSTV_Main::StartPalAnimT() {
  // Remembers that the animation is wanted, apart from whether the timer is running: a failed tick
  // stops the timer, and the next image or level starts it again only when this is set.
  animating_ = true;
  palAnimT_->start();
}

void KSTV_Main::RememberPlaces(std::unique_ptr<QSettings> settings) {
  places_.UseSettings(std::move(settings));
  places_.PlaceMainWindow(*this);
}

void KSTV_Main::Update_Scrn() {
  // The Enemy Editor's load handler (SurfInit) must run before the section's
  // sprite palettes are written, or its drawing would show the level's default
  // sprite colours instead.
  EnemEd& enemEd = EnemEdWnd();
  UpdateScreenSection(*program_);
  enemEd.Update();
  // The map is refreshed only when it exists, while the Enemy Editor above is made, hidden, even
  // if the user never opened it.
  if (Live(Id::LevelMap)) LevelMapWnd().ShowCurrent();
}

void KSTV_Main::PalAnimT_Timer() {
  if (!imageOpen_) return;  // nothing to animate before an image is open
  Program& p = *program_;
  bool blitted = false;  // since the tick's first blits only colour entries change
  // Each picture is blitted once per changed slot and painted once.
  std::optional<platform::PaintBatch> batch;
  // Slots without a change at this tick are skipped. If slots 0 and 2 change, slot 0 copies each
  // animated picture whole and slot 2 only its colours. The batch is made once, from the pictures
  // found for the first changed slot, and lasts to the end of the tick.
  for (int slot = 0; slot < PalAnimSlots; ++slot) {
    const std::optional<PalAnimChange> change = PalAnimStep(p, p.Anim, slot);
    if (!change) continue;
    // The windows come into existence (hidden) before the entries change, so
    // that their load handlers do not put the still colours back.
    QList<platform::PictureBox*> pictures;
    for (const SurfaceRow& row : SurfaceTable)
      if (row.AnimColours) pictures.push_back(&SurfaceWindowOf(row).PictureOf(row.Id));
    if (!batch) batch.emplace(pictures);
    ApplyPalAnimChange(p, *change);
    for (const SurfaceRow& row : SurfaceTable)
      if (row.AnimColours)
        (blitted ? SurfBlitColours : SurfBlit)(SurfaceWindowOf(row).PictureOf(row.Id),
                                               p.*row.Member);
    blitted = true;
  }
}

// Makes the window when it does not exist yet. An unknown name, or a window that is not a
// SurfaceWindow, is a mistake in the surface table and not in the user's files, hence the
// logic_error.
SurfaceWindow& KSTV_Main::SurfaceWindowOf(const SurfaceRow& row) {
  const std::optional<Id> id = ToolNamed(row.Window);
  auto* window = id ? dynamic_cast<SurfaceWindow*>(&Ensure(*id)) : nullptr;
  if (!window)
    throw std::logic_error("the surface table names no window " + std::string(row.Window));
  return *window;
}

platform::FixedWindow* KSTV_Main::Live(ToolId id) const {
  // A window the user has closed is only deleted at the next turn of the event
  // loop; until then it counts as gone, so that the next use creates it anew.
  const QPointer<platform::FixedWindow>& window = tools_.at(static_cast<size_t>(id));
  // Qt clears WA_DeleteOnClose when it schedules a closed window for deletion, so the attribute
  // tells a usable window from one waiting to go. Ensure must therefore set it on each window it
  // makes.
  return window && window->testAttribute(Qt::WA_DeleteOnClose) ? window.data() : nullptr;
}

// Returns the one live window for the id, or makes it hidden and wires it up. Its slot in tools_
// is filled only after Make returns, so a window must not ask for itself while it is being made:
// that would make a second one.
platform::FixedWindow& KSTV_Main::Ensure(ToolId id) {
  if (platform::FixedWindow* live = Live(id)) return *live;
  platform::FixedWindow* window = RowOf(id).Make(*program_, *this);
  tools_.at(static_cast<size_t>(id)) = window;
  window->setAttribute(Qt::WA_DeleteOnClose);
  AddCloseKeys(*window);
  LeaveEditKeysToMenu(*window, {undo_, redo_});
  places_.Track(*window);
  drop_->Watch(*window);
  return *window;
}

// Drawn before it is shown, so it does not appear with old contents. If Update throws, the window
// stays made but hidden, and the next opening uses it again.
void KSTV_Main::OpenTool(ToolId id) {
  platform::FixedWindow& window = Ensure(id);
  if (const auto update = RowOf(id).Update) update(window);
  Present(window);
}

TileTable& KSTV_Main::TileTableWnd() { return Tool<TileTable>(Id::TileTable); }
TSATable& KSTV_Main::TSATableWnd() { return Tool<TSATable>(Id::TSATable); }
SBDSpecial& KSTV_Main::SBDSpecialWnd() { return Tool<SBDSpecial>(Id::SBDSpecial); }
EnemEd& KSTV_Main::EnemEdWnd() { return Tool<EnemEd>(Id::EnemEd); }
PalChart& KSTV_Main::PalChartWnd() { return Tool<PalChart>(Id::PalChart); }
DumpRes& KSTV_Main::DumpResWnd() { return Tool<DumpRes>(Id::DumpRes); }
LevelMap& KSTV_Main::LevelMapWnd() { return Tool<LevelMap>(Id::LevelMap); }

void KSTV_Main::Present(QWidget& window) {
  // Only a hidden window is given a place; one already on screen stays where the user put it and
  // is just raised.
  if (!window.isVisible()) places_.PlaceToolWindow(window, *this);
  window.show();
  window.raise();
  window.activateWindow();
  viewMenu_->MarkUnused();
  uses_->Attach(window);
}

void KSTV_Main::View_SBDS_Click() { OpenTool(Id::SBDSpecial); }
void KSTV_Main::View_TT_Click() { OpenTool(Id::TileTable); }
void KSTV_Main::View_TSAT_Click() { OpenTool(Id::TSATable); }
void KSTV_Main::View_EnemEd_Click() { OpenTool(Id::EnemEd); }

void KSTV_Main::WriteUserFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  // When writer_ is set it does the whole job: no question is asked, the write rule is not applied
  // and the status line says nothing.
  if (writer_) {
    writer_(file, bytes);
    return;
  }
  std::filesystem::path target = file;
  // Without dialogs there is no one to ask, so the write goes ahead in the given folder and
  // WriteFile reports the failure. With them, a cancelled question writes nothing.
  if (dialogs_ && FolderRefusesWrites(file.parent_path())) {
    const auto chosen = dialogs_->AskFile(*this, UserDialogs::FileKind::Dump,
                                          PathOf(QDir::homePath()) / file.filename());
    if (!chosen) return;
    target = *chosen;
  }
  // Written, but perhaps not yet durable: said, not a failure.
  const Written written = WriteFile(target, bytes, program_->InputFiles);
  Said("Wrote " + PathText(target.filename()) + " to " + PathText(target.parent_path()));
  if (!written.Unsynced.empty() && dialogs_)
    dialogs_->Tell(*this, QString::fromStdString(written.Unsynced));
}

void KSTV_Main::Command1_Click() { OpenTool(Id::DumpRes); }

void KSTV_Main::ShowPalChart() { OpenTool(Id::PalChart); }

// Never makes a window: the result is null for an unknown name and for a tool window that is not
// open. It may be hidden, so callers who want only shown windows test isVisible.
platform::FixedWindow* KSTV_Main::ExistingWindow(std::string_view name) {
  if (name == objectName().toStdString()) return this;
  const std::optional<Id> id = ToolNamed(name);
  return id ? Live(*id) : nullptr;
}

// False only for a name that belongs to no window. The main window's own name gives true with
// nothing done.
bool KSTV_Main::OpenWindow(std::string_view name) {
  if (name == objectName().toStdString()) return true;
  const std::optional<Id> id = ToolNamed(name);
  if (id) OpenTool(*id);
  return id.has_value();
}

void KSTV_Main::closeEvent(QCloseEvent* event) {
  // Starts false, so an exception while saving or asking keeps the window open and the edits with
  // it.
  bool leave = false;
  guard_.Run([&] { leave = files_->MayLeave("closing"); });
  if (files_->TakeReload()) guard_.Run([&] { ReloadImage(); });
  if (!leave) {
    event->ignore();
    return;
  }
  // Closing the main window ends the program, closing every other window.
  palAnimT_->stop();
  if (isVisible()) places_.Remember(*this);
  viewMenu_->CloseInspector();
  viewMenu_->CloseChanges();
  // Closed one by one before the program quits, so each goes through its normal closing and not
  // just the destructor's delete.
  for (QWidget* w : LiveToolWindows()) w->close();
  event->accept();
  QCoreApplication::quit();
}

}  // namespace kstv
