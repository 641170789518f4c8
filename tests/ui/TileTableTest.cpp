// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/PictureBox.h"
#include "tests/support/TileLevel.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/SbdEditor.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

using Editor = test::TestEditor;
using test::TileLevel;

uint8_t PixelAt(const Surface& s, int x, int y) {
  return s.Pixels.at(static_cast<size_t>(s.W()) * y + x);
}

// What the picture shows at inside pixel (x, y), palette layout.
uint32_t Shown(platform::PictureBox& picture, int x, int y) {
  const ImageBitmap image = picture.PersistentImage();
  return image.Bits[static_cast<size_t>(image.Width) * y + x] & 0xFFFFFF;
}

// Tile 5 is in block 3 (bottom-right) and block 1 (top-left), both on
// structures; tile 6 only in block 7, on none; tile 9 only in block 255 and
// tile 10 only in block 4, listed by structure 255 alone. Every other block
// holds tile 0; structures 1..254 list block 0.
TileLevel PaletteLevel() {
  TileLevel level;
  level.At(TileLevel::BlockTiles + 3 * 256 + 3) = 5;
  level.At(TileLevel::BlockTiles + 0 * 256 + 1) = 5;
  level.At(TileLevel::BlockTiles + 2 * 256 + 7) = 6;
  level.At(TileLevel::BlockTiles + 1 * 256 + 255) = 9;
  level.At(TileLevel::BlockTiles + 0 * 256 + 4) = 10;
  const uint8_t structure0[4] = {3, 255, 1, 0};
  for (int k = 0; k < 4; ++k) level.At(TileLevel::Structures + k) = structure0[k];
  level.At(TileLevel::Structures + 4 * 255) = 4;
  level.At(TileLevel::Attributes + 0) = 0x72;  // block 0: palette 2
  level.At(TileLevel::Attributes + 1) = 0x11;  // palette 1
  level.At(TileLevel::Attributes + 3) = 0x03;
  level.At(TileLevel::Attributes + 4) = 0x03;
  level.At(TileLevel::Attributes + 7) = 0x03;
  level.At(TileLevel::Attributes + 255) = 0x03;
  return level;
}

TEST(TileTable, DrawsEachTileInItsBlocksPaletteUnderTheGridAndTheMark) {
  Editor editor(PaletteLevel().MakeProgram());
  TileTable& window = editor.Main->TileTableWnd();
  window.Update();
  const Surface& s = editor.Prog().SurfTileTable;

  struct Case {
    int Tile, Palette;
    const char* Label;
  };
  const Case cases[] = {
      {5, 1, "block 1 beats block 3"},
      {6, 2, "only an unlisted block: block 0's"},
      {9, 2, "block 255 is never looked at"},
      {10, 2, "structure 255 is never looked at"},
      {0, 2, "block 0 itself"},
      {200, 2, "no block"},
  };
  for (const Case& c : cases) {
    const int x = 16 * (c.Tile % 16), y = 16 * (c.Tile / 16);
    const int colour = 4 * c.Palette + c.Tile % 4;
    EXPECT_EQ(PixelAt(s, x + 1, y + 1), colour) << c.Label;
    EXPECT_EQ(PixelAt(s, x + 15, y + 15), colour) << c.Label;
    EXPECT_EQ(Shown(window.Pic1(), x + 8, y + 8), s.Colour(colour)) << c.Label;
  }
  // Grid on every cell's top and left edge; none along x = 256 or y = 256.
  EXPECT_EQ(PixelAt(s, 16 * 7, 16 * 9 + 5), GridColour);
  EXPECT_EQ(PixelAt(s, 16 * 7 + 5, 16 * 9), GridColour);
  EXPECT_EQ(PixelAt(s, 256, 100), 0);
  EXPECT_EQ(PixelAt(s, 100, 256), 0);
  // The mark starts on cell (0, 0): a 17 x 17 box.
  for (int i = 0; i <= 16; ++i) {
    EXPECT_EQ(PixelAt(s, 0, i), SelectionColour) << "left " << i;
    EXPECT_EQ(PixelAt(s, 16, i), SelectionColour) << "right " << i;
    EXPECT_EQ(PixelAt(s, i % 16, 16), SelectionColour) << "bottom " << i;
  }
  EXPECT_EQ(PixelAt(s, 16, 17), GridColour);
  EXPECT_TRUE(editor.Failures.empty());
}

TEST(TileTableAndSbdScreen, ShowABlocksNewPaletteWhenItsStepCloses) {
  TileLevel level;  // every block holds tile 0; every structure lists block 0
  level.At(TileLevel::Attributes) = 0x01;
  Editor editor(level.MakeProgram());
  TileTable& tiles = editor.Main->TileTableWnd();
  SBDSpecial& sbd = editor.Main->SBDSpecialWnd();
  tiles.Update();
  sbd.Update();
  {
    const EditStep step(editor.Prog().RomImage.History(), "Block 0 Palette");
    editor.Prog().RomImage.Set(TileLevel::Attributes, 0x93, "the test");
    EXPECT_EQ(PixelAt(editor.Prog().SurfTileTable, 8, 8), 4 * 1) << "redrawn inside the step";
  }
  EXPECT_EQ(PixelAt(editor.Prog().SurfTileTable, 8, 8), 4 * 3);
  EXPECT_EQ(PixelAt(editor.Prog().SurfSbdScreen, 100, 100), 4 * 3);
  EXPECT_EQ(Shown(sbd.ScreenPic(), 100, 100), editor.Prog().SurfSbdScreen.Colour(12));
}

TEST(TileTable, ClicksMarkAndOnlyLeftDragsIntoAnotherCellMoveTheMark) {
  Editor editor(TileLevel().MakeProgram());
  TileTable& window = editor.Main->TileTableWnd();
  window.Update();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  platform::PictureBox& pic = window.Pic1();
  test::PictureMouse mouse(pic);
  Program& p = editor.Prog();

  enum Kind { Down, Over };
  struct Step {
    Kind What;
    Qt::MouseButtons Buttons;
    int X, Y;
    int Row, Col;  // the mark after the step
    const char* Label;
  };
  const Step steps[] = {
      {Over, Qt::NoButton, 40, 40, 0, 0, "a move without a button"},
      {Down, Qt::RightButton, 56, 56, 3, 3, "a right click marks"},
      {Over, Qt::LeftButton, 44, 36, 3, 3, "left drag within the cell last moved over"},
      {Over, Qt::LeftButton, 56, 40, 2, 3, "left drag into another cell"},
      {Over, Qt::LeftButton, 60, 44, 2, 3, "left drag within that cell"},
      {Over, Qt::LeftButton | Qt::RightButton, 72, 72, 2, 3, "two buttons held"},
      {Over, Qt::LeftButton, 75, 75, 2, 3, "left alone, but the cell was already entered"},
      {Over, Qt::LeftButton, 100, 72, 4, 6, "left drag on"},
      {Over, Qt::LeftButton, -20, -40, -3, -2, "dragged off the picture's top-left"},
      {Down, Qt::MiddleButton, 256, 256, 16, 16, "the last pixel row and column"},
      {Down, Qt::LeftButton, 256, 5, 0, 16, "the last pixel column"},
  };
  for (const Step& step : steps) {
    if (step.What == Down)
      mouse.Click(static_cast<Qt::MouseButton>(step.Buttons.toInt()), QPointF(step.X, step.Y));
    else
      mouse.Move(QPointF(step.X, step.Y), step.Buttons);
    EXPECT_EQ(p.TileSelRow, step.Row) << step.Label;
    EXPECT_EQ(p.TileSelCol, step.Col) << step.Label;
  }
  const Surface& s = p.SurfTileTable;
  // Column 16's box: its left line on the last visible column, the rest hidden.
  EXPECT_EQ(PixelAt(s, 256, 8), SelectionColour);
  EXPECT_EQ(PixelAt(s, 260, 0), SelectionColour);
  EXPECT_EQ(Shown(pic, 256, 8), s.Colour(SelectionColour));
  // The earlier box of (16, 16) was put back to grid black; (4, 6)'s too.
  EXPECT_EQ(PixelAt(s, 256, 256), GridColour);
  EXPECT_EQ(PixelAt(s, 96, 72), GridColour);
  EXPECT_EQ(PixelAt(s, 112, 72), GridColour);

  // Far-off coordinates (a script's) stay far off, drawing nothing.
  window.Pic1MouseDown(1, 0, 1e12, -1e300);
  EXPECT_EQ(p.TileSelRow, -(1 << 20));
  EXPECT_EQ(p.TileSelCol, 1 << 20);
  window.Pic1MouseMove(1, 0, 1e300, 1e300);
  EXPECT_EQ(p.TileSelRow, 1 << 20);
  window.Pic1MouseDown(1, 0, 5, 5);
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(PixelAt(s, 256, i), GridColour) << "column 16 erased";
  EXPECT_EQ(PixelAt(s, 16, 8), SelectionColour);
  EXPECT_TRUE(editor.Failures.empty());
}

}  // namespace
}  // namespace kstv
