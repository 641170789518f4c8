// SPDX-License-Identifier: GPL-3.0-or-later
// The TSA Table's keyboard with real events on the shown window: the grid
// focused moves the selection with the arrows, the type list retypes a block
// by keyboard only once the user has focused it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/TSATable.h"

namespace kstv {
namespace {

struct TsaSession {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  Program& p = editor.Prog();

  TsaSession() {
    main.show();
    main.OpenWindow("TSATable");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W()));
    W().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
  }
  TSATable& W() { return main.TSATableWnd(); }
  QListWidget& List() { return *W().findChild<QListWidget*>("BlockTypeList"); }
  std::vector<uint8_t> Bytes() const {
    return {p.RomImage.Bytes().begin(), p.RomImage.Bytes().end()};
  }
  int Selected() const { return 16 * p.TsaSelRow + p.TsaSelCol; }
  void ClickBlock(int n) {
    test::PictureMouse(W().Tsapic())
        .Click(Qt::LeftButton, {16.0 * (n % 16) + 4, 16.0 * (n / 16) + 4});
  }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST(TsaKeys, TheGridFocusedTheArrowsMoveTheSelectionToTheEdgeAndNoFurther) {
  TsaSession s;
  EXPECT_EQ(QApplication::focusWidget(), &s.W().Tsapic()) << "the window opens on the grid";
  const std::vector<uint8_t> opened = s.Bytes();
  s.ClickBlock(0x21);
  EXPECT_EQ(QApplication::focusWidget(), &s.W().Tsapic());
  struct Case {
    Qt::Key Key;
    int Times, Block;
  };
  const Case cases[] = {
      {Qt::Key_Right, 1, 0x22}, {Qt::Key_Down, 2, 0x42},   {Qt::Key_Left, 5, 0x40},
      {Qt::Key_Up, 6, 0x00},    {Qt::Key_Right, 20, 0x0F}, {Qt::Key_Down, 20, 0xFF},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < c.Times; ++k) s.Key(c.Key);
    EXPECT_EQ(s.Selected(), c.Block) << c.Key;
    // The list shows the selected block's type, as a press on it would.
    const uint8_t attribute = LevelOf(s.p).Byte(LevelEntry::BlockAttributes, c.Block);
    EXPECT_EQ(s.List().currentRow(), attribute >> 4) << c.Key;
  }
  EXPECT_EQ(s.Bytes(), opened) << "moving the selection writes nothing";
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(TsaKeys, TheTypeListRetypesByKeyboardOnlyWhenTheUserFocusedIt) {
  TsaSession s;
  s.ClickBlock(0x21);
  const std::vector<uint8_t> opened = s.Bytes();
  s.Key(Qt::Key_Down);  // the grid's: block 0x31 selected, nothing retyped
  EXPECT_EQ(s.Selected(), 0x31);
  EXPECT_EQ(s.Bytes(), opened);

  QListWidget& list = s.List();
  const int type = list.currentRow();
  const int next = type == 15 ? 14 : type + 1;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualItemRect(list.item(type)).center());
  EXPECT_EQ(QApplication::focusWidget(), &list);
  EXPECT_EQ(s.Bytes(), opened) << "a click on the type the block has is no change";
  s.Key(next > type ? Qt::Key_Down : Qt::Key_Up);
  const uint8_t attribute = LevelOf(s.p).Byte(LevelEntry::BlockAttributes, 0x31);
  EXPECT_EQ(attribute >> 4, next);
  EXPECT_EQ(s.p.RomImage.History().UndoStep()->Name, "Block 31 Type");
  EXPECT_EQ(s.Selected(), 0x31);

  s.ClickBlock(0x31);  // back on the grid: the arrows select again
  s.Key(Qt::Key_Right);
  EXPECT_EQ(s.Selected(), 0x32);
  EXPECT_EQ(LevelOf(s.p).Byte(LevelEntry::BlockAttributes, 0x31), attribute);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

}  // namespace
}  // namespace kstv
