// Undo and redo with the real keys on shown windows: the bytes as they were,
// every window's pixels as its own Update draws them, the steps named in the
// Edit menu, and the caption's modified mark.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "tests/uisupport/PictureMouse.h"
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
  EXPECT_EQ(s.main.windowHandle()->title(), "Kestrova X*");

  s.Key(w, Qt::Key_Z);
  EXPECT_EQ(Bytes(s.p), opened);
  EXPECT_EQ(Pixels(w.ScreenPic()), before);
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"&Undo", "&Redo Move Enemy 3"}));
  EXPECT_FALSE(s.main.isWindowModified());
  EXPECT_EQ(s.main.windowHandle()->title(), "Kestrova X");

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

}  // namespace
}  // namespace kstv
