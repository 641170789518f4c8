// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's habits, on shown windows with real events: the start view
// without an image, the caption and the status bar, File → Open Recent, an
// image dropped on a window, Save As's proposed name and suffix.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "game/Program.h"
#include "shell/KSTV_Main.h"
#include "shell/PathText.h"
#include "shell/RecentImages.h"
#include "shell/UserDialogs.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::DemoFolder;
using test::DialogScript;
using test::FileEditor;
using test::ScriptedDialogs;
using test::TestEditor;

// The editor started as from the menu with no image found: empty, shown.
struct EmptyEditor : TestEditor {
  std::shared_ptr<DialogScript> Script = std::make_shared<DialogScript>();
  explicit EmptyEditor(const fs::path& programFolder) : TestEditor(std::make_unique<Program>()) {
    Main->SetProgramFolder(programFolder);
    Main->SetDialogs(std::make_unique<ScriptedDialogs>(Script));
    Main->ShowStartView();
    Main->StartPalAnimT();
    Main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
  }
};

// The editor on the demo files in a folder of its own, shown.
struct DemoOnScreen {
  const DemoFolder demo;
  FileEditor editor{demo};
  KSTV_Main& main = *editor.Main;
  DemoOnScreen() { main.show(); }
};

QString Text(const KSTV_Main& main, const char* label) {
  return main.findChild<QLabel*>(label)->text();
}

// A drag of files entering window and dropped on its middle, as the desktop sends it.
void DropFiles(QWidget& window, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPointF at = QPointF(window.rect().center());
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
}

// File → Open Recent → item, by clicks: the File menu opened from its title,
// the submenu from its item, the item from the submenu.
void ChooseRecent(KSTV_Main& main, QAction& item) {
  auto* file = main.findChild<QMenu*>("Menu_File");
  auto* recent = main.findChild<QMenu*>("Menu_Recent");
  QMenuBar* bar = main.MenuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(recent->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return recent->isVisible(); }));
  QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(&item).center());
  QTest::qWait(0);
}

// Save Image As… by its keys, from the main window.
void SaveAsByKeys(KSTV_Main& main) {
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
}

TEST(WindowHabits, WithoutAnImageTheStartViewShowsAndTheToolMenusWait) {
  const DemoFolder demo;
  EmptyEditor empty(demo.Folder.Path());
  KSTV_Main& main = *empty.Main;
  auto* view = main.findChild<QWidget*>("StartView");
  ASSERT_TRUE(view && view->isVisible());
  EXPECT_EQ(main.windowTitle(), "Kestrova X");
  for (const char* menu : {"Menu_View", "Menu_Level"})
    EXPECT_FALSE(main.findChild<QMenu*>(menu)->menuAction()->isEnabled()) << menu;
  for (const char* item : {"File_Save", "File_SaveAs", "File_ExportIps", "Level_0", "View_TT"})
    EXPECT_FALSE(main.findChild<QAction*>(item)->isEnabled()) << item;
  EXPECT_FALSE(main.findChild<QPushButton*>("Command1")->isEnabled());
  // Ctrl+1 (a level) does nothing yet; no tool window came into being.
  QTest::keyClick(&main, Qt::Key_1, Qt::ControlModifier);
  for (std::string_view name : KSTV_Main::ToolWindowNames)
    EXPECT_EQ(main.ExistingWindow(name), nullptr) << name;

  // "Open Image…" asks for a file, from the start view's button.
  empty.Script->Files.push_back(demo.Image());
  QTest::mouseClick(main.findChild<QPushButton*>("StartOpenImage"), Qt::LeftButton);
  ASSERT_FALSE(empty.Script->Asked.empty());
  EXPECT_EQ(empty.Script->Asked.front(), "file: 0 " + QDir::homePath().toStdString());
  EXPECT_TRUE(main.ImageOpen());
  EXPECT_EQ(main.findChild<QWidget*>("StartView"), nullptr);
  EXPECT_TRUE(main.findChild<QMenu*>("Menu_Level")->menuAction()->isEnabled());
  EXPECT_TRUE(main.findChild<QPushButton*>("Command1")->isEnabled());
  EXPECT_EQ(main.windowTitle(), "velbrand.nes[*] — Kestrova X");
  EXPECT_EQ(Text(main, "ImageField"), "velbrand.nes");
  EXPECT_EQ(main.findChild<QLabel*>("ImageField")->toolTip(),
            PathText(fs::canonical(demo.Image())));
  EXPECT_EQ(Text(main, "LastAction"), "Opened velbrand.nes");
  // The status bar is painted on what the window shows.
  const QImage shown = main.screen()->grabWindow(main.winId()).toImage();
  EXPECT_GT(shown.height(), main.findChild<QWidget*>("StatusBar")->geometry().bottom());
  EXPECT_TRUE(empty.Failures.empty());
}

TEST(WindowHabits, OpenTheDemoFindsItBesideTheProgram) {
  // The tests run from the build tree's bin folder, which holds the demo.
  EmptyEditor empty("/nonexistent/kestrova-program");
  KSTV_Main& main = *empty.Main;
  QTest::mouseClick(main.findChild<QPushButton*>("StartOpenDemo"), Qt::LeftButton);
  ASSERT_TRUE(empty.Failures.empty()) << empty.Failures.front();
  EXPECT_TRUE(main.ImageOpen());
  EXPECT_EQ(main.windowTitle(), "velbrand.nes[*] — Kestrova X");
  EXPECT_EQ(main.Prog().Image.Path.parent_path(),
            fs::canonical(QCoreApplication::applicationDirPath().toStdString()));
}

TEST(WindowHabits, TheStatusBarSaysWhereTheDumpWent) {
  DemoOnScreen s;
  QTest::mouseClick(s.main.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QWidget& dump = *s.main.ExistingWindow("DumpRes");
  QTest::mouseClick(dump.findChild<QPushButton*>("Dumpdo"), Qt::LeftButton);
  ASSERT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
  EXPECT_EQ(Text(s.main, "LastAction").toStdString(),
            "Wrote tarvik.pad to " + s.main.Prog().Folder.string());
  EXPECT_TRUE(fs::exists(s.main.Prog().Folder / "tarvik.pad"));
}

TEST(WindowHabits, OpenRecentKeepsEightNewestFirstAndDropsAMissingOne) {
  DemoOnScreen s;
  RecentImages& recent = s.main.Recent();
  for (int i = 0; i < 10; ++i) {
    const fs::path copy = s.demo.Folder / ("copy" + std::to_string(i) + ".nes");
    fs::copy_file(s.demo.Image(), copy);
    ASSERT_TRUE(s.main.OpenImage(copy));
  }
  ASSERT_EQ(recent.Images().size(), 8u);
  EXPECT_EQ(recent.Images().front().filename(), "copy9.nes");
  EXPECT_EQ(recent.Images().back().filename(), "copy2.nes");
  auto* menu = s.main.findChild<QMenu*>("Menu_Recent");
  EXPECT_EQ(menu->actions().front()->text(), "&1 copy9.nes");

  // The fourth item, chosen from the menu, opens copy6.nes and goes to the top.
  ChooseRecent(s.main, *menu->actions().at(3));
  EXPECT_EQ(s.main.Prog().Image.Path.filename(), "copy6.nes");
  QTest::qWait(0);  // the menu's old items go
  EXPECT_EQ(recent.Images().front().filename(), "copy6.nes");

  // One gone from the disk: said, and taken off the list; the image stays open.
  fs::remove(s.demo.Folder / "copy8.nes");
  QAction* gone = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().endsWith("copy8.nes")) gone = a;
  ASSERT_TRUE(gone);
  ChooseRecent(s.main, *gone);
  EXPECT_EQ(s.main.Prog().Image.Path.filename(), "copy6.nes");
  EXPECT_EQ(recent.Images().size(), 7u);
  ASSERT_FALSE(s.editor.Script->Asked.empty());
  EXPECT_NE(s.editor.Script->Asked.back().find("no longer there"), std::string::npos);

  ChooseRecent(s.main, *s.main.findChild<QAction*>("File_Recent_Clear"));
  EXPECT_TRUE(recent.Images().empty());
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_TRUE(s.editor.Failures.empty());
}

TEST(WindowHabits, AnImageDroppedOnAnyWindowOpensAfterTheUnsavedQuestion) {
  DemoOnScreen s;
  const fs::path other = s.demo.Folder / "other.nes";
  fs::copy_file(s.demo.Image(), other);
  ASSERT_TRUE(s.main.OpenWindow("TileTable"));
  QWidget& tiles = *s.main.ExistingWindow("TileTable");
  s.main.Prog().RomImage.Set(100, 0x55, "a test edit");

  // Text or two files are refused; the drag of one file is taken.
  QMimeData text;
  text.setText("velbrand.nes");
  QDragEnterEvent refused({10, 10}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tiles, &refused);
  EXPECT_FALSE(refused.isAccepted());
  DropFiles(tiles, {QUrl::fromLocalFile(PathText(other)), QUrl::fromLocalFile(PathText(other))});
  QTest::qWait(0);
  EXPECT_TRUE(s.editor.Script->Asked.empty());

  // Cancelled at the question: nothing changes.
  s.editor.Script->Unsaved.push_back(UserDialogs::Unsaved::Cancel);
  DropFiles(tiles, {QUrl::fromLocalFile(PathText(other))});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.editor.Script->Asked.empty(); }));
  EXPECT_EQ(s.editor.Script->Asked.back().rfind("unsaved: ", 0), 0u);
  EXPECT_EQ(s.main.Prog().Image.Path.filename(), "velbrand.nes");

  // Discarded: the dropped image is open, in the caption too.
  s.editor.Script->Unsaved.push_back(UserDialogs::Unsaved::Discard);
  DropFiles(s.main, {QUrl::fromLocalFile(PathText(other))});
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.main.Prog().Image.Path.filename() == "other.nes"; }));
  EXPECT_EQ(s.main.windowTitle(), "other.nes[*] — Kestrova X");
  EXPECT_TRUE(s.editor.Failures.empty());
}

TEST(WindowHabits, SaveAsProposesAnEditedNameAndAddsTheSuffix) {
  DemoOnScreen s;
  s.main.Prog().RomImage.Set(100, 0x55, "a test edit");
  const fs::path typed = s.demo.Folder / "my-game";
  s.editor.Script->Files.push_back(typed);
  SaveAsByKeys(s.main);
  ASSERT_FALSE(s.editor.Script->Asked.empty());
  EXPECT_EQ(s.editor.Script->Asked.front(),
            "file: 1 " + (fs::canonical(s.demo.Folder.Path()) / "velbrand-edited.nes").string());
  EXPECT_TRUE(fs::exists(s.demo.Folder / "my-game.nes"));
  EXPECT_FALSE(fs::exists(typed));
  EXPECT_EQ(Text(s.main, "LastAction"), "Saved my-game.nes");
  ASSERT_FALSE(s.main.Recent().Images().empty());
  EXPECT_EQ(s.main.Recent().Images().front(), s.demo.Folder / "my-game.nes");  // saved: recent too

  // Another file already there is replaced only when the user says so; the
  // opened image has its own question, once, naming the backup.
  const fs::path taken = s.demo.Folder / "taken.nes";
  fs::copy_file(s.demo.Image(), taken);
  s.editor.Script->Files.push_back(taken);
  s.editor.Script->Replace.push_back(false);
  SaveAsByKeys(s.main);
  ASSERT_EQ(s.editor.Script->Asked.back().rfind("replace: ", 0), 0u);
  EXPECT_NE(s.editor.Script->Asked.back().find(taken.string()), std::string::npos);
  EXPECT_EQ(Text(s.main, "LastAction"), "Saved my-game.nes");
  s.editor.Script->Files.push_back(s.demo.Image());
  s.editor.Script->WriteOver.push_back(true);
  SaveAsByKeys(s.main);
  EXPECT_EQ(s.editor.Script->Asked.back().rfind("write over: ", 0), 0u);
  EXPECT_NE(s.editor.Script->Asked.back().find("velbrand.nes.bak"), std::string::npos);
  EXPECT_EQ(Text(s.main, "LastAction"), "Saved velbrand.nes");
  EXPECT_TRUE(s.editor.Failures.empty());
}

// The buttons of the box open on parent: their texts, each letter once, and
// the box closed with Escape.
QStringList AnswerBox(QWidget& parent) {
  QStringList texts;
  QMessageBox* box = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    for (QMessageBox* b : parent.findChildren<QMessageBox*>())
      if (b->isVisible()) box = b;
    return box != nullptr;
  }));
  if (!box) return texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  QTest::keyClick(box, Qt::Key_Escape);
  return texts;
}

TEST(WindowHabits, EveryQuestionsButtonsHaveTheirOwnUnderlinedLetters) {
  QWidget parent;
  parent.show();
  const std::unique_ptr<UserDialogs> dialogs = MessageBoxDialogs();
  const std::function<void()> asks[] = {
      [&] { dialogs->AskUnsaved(parent, "a.nes", "closing"); },
      [&] { dialogs->AskWriteOver(parent, "a.nes", "a.nes.bak"); },
      [&] { dialogs->AskReplace(parent, "\"b.nes\" already exists."); },
      [&] { dialogs->AskChanged(parent, "a.nes", "a.nes.bak"); },
      [&] { dialogs->AskConflicts(parent, "3 bytes"); },
      [&] { dialogs->OfferRestore(parent, "restore?", [](bool) {}); },
      [&] { dialogs->Tell(parent, "a notice"); },
  };
  int asked = 0;
  for (const auto& ask : asks) {
    SCOPED_TRACE(asked++);
    QStringList texts;
    // The modal ones block: the box is answered from the event loop they run.
    QTimer::singleShot(0, &parent, [&] { texts = AnswerBox(parent); });
    ask();
    if (texts.isEmpty()) texts = AnswerBox(parent);
    ASSERT_FALSE(texts.isEmpty());
    QString letters;
    for (const QString& text : texts) {
      const qsizetype amp = text.indexOf('&');
      ASSERT_GE(amp, 0) << text.toStdString();
      EXPECT_FALSE(letters.contains(text[amp + 1].toLower())) << text.toStdString();
      letters += text[amp + 1].toLower();
    }
  }
}

}  // namespace
}  // namespace kstv
