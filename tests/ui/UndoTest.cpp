// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo with the real keys on shown windows: the bytes as they were,
// every window's pixels as its own Update draws them, the steps named in the
// Edit menu, and the caption's modified mark.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <functional>

#include "game/Program.h"
#include "platform/FixedWindow.h"
#include "platform/PictureBox.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/TSATable.h"

namespace kstv {
namespace {

using test::PictureMouse;

// Enemy 3 is the last of screen 0 in the demo: type 6 at X 0xD0, Y 0xA0.
constexpr QPointF Enemy3{0xD0, 0xA0};

std::vector<uint8_t> Bytes(Program& p) {
  return {p.RomImage.Bytes().begin(), p.RomImage.Bytes().end()};
}

std::vector<uint32_t> Pixels(Picture& picture) {
  const ImageBitmap image = picture.PersistentImage();
  return {image.Bits.begin(), image.Bits.end()};
}

struct ShownEditor {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  Program& p = editor.Prog();
  QAction& undo = *main.findChild<QAction*>("Edit_Undo");
  QAction& redo = *main.findChild<QAction*>("Edit_Redo");

  ShownEditor() { main.show(); }
  // The window opened through its menu item and active, as a click leaves it.
  template <class W>
  W& Open(const char* name, W& (KSTV_Main::*window)()) {
    main.OpenWindow(name);
    W& w = (main.*window)();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << name;
    return w;
  }
  void DragEnemy3(EnemEd& w) {
    PictureMouse mouse(w.ScreenPic());
    mouse.Hover(Enemy3);
    ASSERT_EQ(p.CurEnemy, 3);
    mouse.Press(Qt::LeftButton, Enemy3);
    for (int step = 1; step <= 12; ++step)
      mouse.Move(Enemy3 - QPointF(5.0 * step, 7.5 * step), Qt::LeftButton);
    mouse.Release(Qt::LeftButton, Enemy3 - QPointF(60, 90));
  }
  void Key(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&w, key, modifiers);
  }
  std::vector<std::string> Texts() {
    return {undo.text().toStdString(), redo.text().toStdString()};
  }
};

TEST(Undo, CtrlZGivesBackTheDraggedBytesAndTheEnemyEditorsPixelsAndCtrlYAppliesThemAgain) {
  ShownEditor s;
  EnemEd& w = s.Open("EnemEd", &KSTV_Main::EnemEdWnd);
  const std::vector<uint8_t> opened = Bytes(s.p);
  const std::vector<uint32_t> before = Pixels(w.ScreenPic());
  EXPECT_FALSE(s.undo.isEnabled());
  EXPECT_FALSE(s.main.isWindowModified());

  s.DragEnemy3(w);
  const std::vector<uint8_t> dragged = Bytes(s.p);
  const std::vector<uint32_t> draggedPixels = Pixels(w.ScreenPic());
  ASSERT_NE(dragged, opened);
  ASSERT_NE(draggedPixels, before);
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"&Undo Move Enemy 3", "&Redo"}));
  EXPECT_TRUE(s.main.isWindowModified());
  EXPECT_EQ(s.main.windowHandle()->title(), "velbrand.nes* — Kestrova X");

  s.Key(w, Qt::Key_Z);
  EXPECT_EQ(Bytes(s.p), opened);
  EXPECT_EQ(Pixels(w.ScreenPic()), before);
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"&Undo", "&Redo Move Enemy 3"}));
  EXPECT_FALSE(s.main.isWindowModified());
  EXPECT_EQ(s.main.windowHandle()->title(), "velbrand.nes — Kestrova X");

  s.Key(w, Qt::Key_Y);
  EXPECT_EQ(Bytes(s.p), dragged);
  EXPECT_EQ(Pixels(w.ScreenPic()), draggedPixels);
  // The other redo key, after one more undo, from the main window.
  s.Key(w, Qt::Key_Z);
  s.Key(s.main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Bytes(s.p), dragged);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(Undo, APaletteClickATypeChoiceAndADragAreThreeNamedStepsAndANewEditEmptiesRedo) {
  ShownEditor s;
  const std::vector<uint8_t> opened = Bytes(s.p);
  TSATable& tsa = s.Open("TSATable", &KSTV_Main::TSATableWnd);
  PictureMouse(tsa.Tsapic()).Click(Qt::LeftButton, {1 * 16 + 8, 2 * 16 + 8});  // block 0x21
  ASSERT_FALSE(s.undo.isEnabled());  // a selection is no edit
  PictureMouse(tsa.PalPic()).Click(Qt::LeftButton, {10, 2 * 16 + 8});
  auto* types = tsa.findChild<QListWidget*>("BlockTypeList");
  QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                    types->visualItemRect(types->item(5)).center());
  const std::vector<uint32_t> tsaEdited = Pixels(tsa.Tsapic());
  // The same palette again, and the same type: nothing changed, no step.
  PictureMouse(tsa.PalPic()).Click(Qt::LeftButton, {10, 2 * 16 + 8});
  EnemEd& enemies = s.Open("EnemEd", &KSTV_Main::EnemEdWnd);
  s.DragEnemy3(enemies);

  const std::vector<std::vector<std::string>> menus = {
      {"&Undo Move Enemy 3", "&Redo"},
      {"&Undo Block 21 Type", "&Redo Move Enemy 3"},
      {"&Undo Block 21 Palette", "&Redo Block 21 Type"},
      {"&Undo", "&Redo Block 21 Palette"},
  };
  for (size_t k = 0; k < menus.size(); ++k) {
    EXPECT_EQ(s.Texts(), menus[k]) << "after " << k << " undos";
    s.Key(enemies, Qt::Key_Z);
  }
  EXPECT_EQ(Bytes(s.p), opened);
  s.Key(enemies, Qt::Key_Y);
  s.Key(enemies, Qt::Key_Y);
  EXPECT_EQ(Pixels(tsa.Tsapic()), tsaEdited);  // the TSA Table redrew itself
  EXPECT_EQ(s.Texts(), menus[1]);

  PictureMouse(tsa.PalPic()).Click(Qt::LeftButton, {10, 1 * 16 + 8});
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"&Undo Block 21 Palette", "&Redo"}));
  EXPECT_FALSE(s.redo.isEnabled());
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

// A drag that is never released ends at the first event that is not a held
// move on its picture: a held move after that event is a step of its own, and
// so is an edit in another window. Each case begins the drag (a press, or a
// held move with no press before it), ends it by one such event, drags on,
// clicks a TSA palette: one Ctrl+Z takes back the click alone, the next the
// drag after the event alone.
TEST(Undo, ADragEndsAtTheFirstEventThatIsNotAHeldMoveOnItsPicture) {
  struct Case {
    const char* Label;
    bool Press;  // the drag begins with a press; else with a held move
    std::function<void(ShownEditor&, EnemEd&, PictureMouse&)> End;
  };
  const Case cases[] = {
      {"a move with no button held", true,
       [](ShownEditor&, EnemEd&, PictureMouse& m) { m.Hover(Enemy3 - QPointF(20, 30)); }},
      {"a held move begins a drag as a press does; then a key", false,
       [](ShownEditor&, EnemEd& w, PictureMouse&) { QTest::keyClick(&w, Qt::Key_Home); }},
      {"another press", true,
       [](ShownEditor&, EnemEd&, PictureMouse& m) {
         m.Press(Qt::RightButton, Enemy3 - QPointF(20, 30));
       }},
      {"the focus in another window", true,
       [](ShownEditor& s, EnemEd&, PictureMouse&) { s.Open("TSATable", &KSTV_Main::TSATableWnd); }},
      {"a message box shown during the press", true,
       [](ShownEditor&, EnemEd& w, PictureMouse&) {
         QMessageBox box(QMessageBox::Warning, "Enemy Editor", "A failure", QMessageBox::Ok, &w);
         box.open();
         QApplication::processEvents();
         box.close();
         w.activateWindow();  // as the desktop gives it back
         ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ShownEditor s;
    TSATable& tsa = s.Open("TSATable", &KSTV_Main::TSATableWnd);
    PictureMouse(tsa.Tsapic()).Click(Qt::LeftButton, {1 * 16 + 8, 2 * 16 + 8});  // block 0x21
    EnemEd& w = s.Open("EnemEd", &KSTV_Main::EnemEdWnd);
    PictureMouse mouse(w.ScreenPic());
    mouse.Hover(Enemy3);
    ASSERT_EQ(s.p.CurEnemy, 3);
    if (c.Press) mouse.Press(Qt::LeftButton, Enemy3);
    mouse.Move(Enemy3 - QPointF(10, 10), Qt::LeftButton);
    const std::vector<uint8_t> firstDrag = Bytes(s.p);
    c.End(s, w, mouse);
    mouse.Move(Enemy3 - QPointF(40, 50), Qt::LeftButton);
    mouse.Move(Enemy3 - QPointF(50, 60), Qt::LeftButton);
    const std::vector<uint8_t> secondDrag = Bytes(s.p);
    ASSERT_NE(secondDrag, firstDrag);
    PictureMouse(tsa.PalPic()).Click(Qt::LeftButton, {10, 2 * 16 + 8});
    ASSERT_NE(Bytes(s.p), secondDrag);

    s.Key(w, Qt::Key_Z);
    EXPECT_EQ(Bytes(s.p), secondDrag);
    s.Key(w, Qt::Key_Z);
    EXPECT_EQ(Bytes(s.p), firstDrag);
    EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
  }
}

// Ctrl+Z right after typing a value: the box has the focus, and the Edit
// menu's keys undo and redo the typed step, not the box's text.
TEST(Undo, TheEditKeysUndoAndRedoWhileAnEnemyEditorBoxHasTheFocus) {
  ShownEditor s;
  EnemEd& w = s.Open("EnemEd", &KSTV_Main::EnemEdWnd);
  auto* xtb = w.findChild<QLineEdit*>("XTB");
  xtb->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return xtb->hasFocus(); }));
  const std::vector<uint8_t> opened = Bytes(s.p);
  const QString x = xtb->text();
  xtb->selectAll();
  QTest::keyClicks(xtb, "C0");
  QTest::keyClick(xtb, Qt::Key_Return);
  const std::vector<uint8_t> typed = Bytes(s.p);
  ASSERT_NE(typed, opened);
  ASSERT_EQ(xtb->text(), "C0");

  struct Press {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const std::vector<uint8_t>& Bytes;
    QString Box;
  };
  const Press presses[] = {
      {Qt::Key_Z, Qt::ControlModifier, opened, x},
      {Qt::Key_Y, Qt::ControlModifier, typed, "C0"},
      {Qt::Key_Z, Qt::ControlModifier, opened, x},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, typed, "C0"},
  };
  for (size_t k = 0; k < std::size(presses); ++k) {
    QTest::keyClick(xtb, presses[k].Key, presses[k].Modifiers);
    EXPECT_TRUE(xtb->hasFocus()) << "key " << k;
    EXPECT_EQ(Bytes(s.p), presses[k].Bytes) << "key " << k;
    EXPECT_EQ(xtb->text(), presses[k].Box) << "key " << k;
  }
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

// Where the pictures of each open tool window first differ, in its flushed
// pixels, from those of the same window freshly opened on an editor of the same bytes and editing
// state, both without overlays (the pointer's cell is no state of the image);
// empty when every window shows the same.
std::string WindowsAgainstFreshOnes(KSTV_Main& main, Program& p) {
  DemoFiles demo = MakeDemoFiles();
  demo.Image = Bytes(p);
  test::DemoEditor fresh(demo);
  Program& q = fresh.Prog();
  q.CurScreen = p.CurScreen;
  q.CurEnemy = p.CurEnemy;
  q.TileSelRow = p.TileSelRow;
  q.TileSelCol = p.TileSelCol;
  q.TsaSelRow = p.TsaSelRow;
  q.TsaSelCol = p.TsaSelCol;
  q.DumpPage = p.DumpPage;
  q.DumpMode = p.DumpMode;
  q.Anim = p.Anim;
  fresh.Main->findChild<QAction*>("View_Overlays")->trigger();
  fresh.Main->Update_Scrn();
  std::string differences;
  for (std::string_view name : KSTV_Main::ToolWindowNames) {
    QWidget* live = main.ExistingWindow(name);
    if (!live || !live->isVisible()) continue;
    fresh.Main->OpenWindow(name);
    QWidget* opened = fresh.Main->ExistingWindow(name);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opened)) << name;
    test::Drain();
    // The pictures' parts: a focus frame is the active window's, no state of the image.
    const QImage got = test::FlushedPixels(live), wanted = test::FlushedPixels(opened);
    const qreal ratio = live->devicePixelRatioF();
    for (const platform::PictureBox* picture : live->findChildren<platform::PictureBox*>()) {
      const QRect logical(picture->mapTo(live, QPoint(0, 0)), picture->size());
      const QRect part(logical.topLeft() * ratio, logical.size() * ratio);
      if (const auto d = test::FirstDifference(got.copy(part), wanted.copy(part)))
        differences += std::string(name) + "." + picture->objectName().toStdString() + ": " +
                       test::Describe(*d) + "\n";
    }
    opened->close();
  }
  return differences;
}

TEST(Undo, AfterEachUndoAndEachRedoEveryOpenWindowShowsWhatAFreshlyOpenedOneShows) {
  ShownEditor s;
  for (std::string_view name : KSTV_Main::ToolWindowNames) s.main.OpenWindow(name);
  TSATable& tsa = s.Open("TSATable", &KSTV_Main::TSATableWnd);
  s.Key(tsa, Qt::Key_G);  // overlays off

  ASSERT_FALSE(s.main.OverlaysShown());
  PictureMouse(tsa.Tsapic()).Click(Qt::LeftButton, {1 * 16 + 8, 2 * 16 + 8});  // block 0x21
  PictureMouse(tsa.PalPic()).Click(Qt::LeftButton, {10, 2 * 16 + 8});
  auto* types = tsa.findChild<QListWidget*>("BlockTypeList");
  QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                    types->visualItemRect(types->item(5)).center());
  EnemEd& enemies = s.Open("EnemEd", &KSTV_Main::EnemEdWnd);
  s.DragEnemy3(enemies);
  for (int undo = 1; undo <= 3; ++undo) {
    s.Key(enemies, Qt::Key_Z);
    test::Drain();
    EXPECT_EQ(WindowsAgainstFreshOnes(s.main, s.p), "") << "after undo " << undo;
  }
  for (int redo = 1; redo <= 3; ++redo) {
    s.Key(enemies, Qt::Key_Y);
    test::Drain();
    EXPECT_EQ(WindowsAgainstFreshOnes(s.main, s.p), "") << "after redo " << redo;
  }
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

}  // namespace
}  // namespace kstv
