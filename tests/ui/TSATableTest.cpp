// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "config/Errors.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/TSATable.h"

namespace kstv {
namespace {

// A game image where only the level's block tables, palettes and four tile
// patterns are set. Pattern v is solid pixel value v; quarter q of block n is
// pattern (n + q) % 4, so every pixel of a block tells its quarter and block.
constexpr RomPos TilePos = 0x4001, AttrPos = 0x4401, PalSetPos = 0x4501, SprPalPos = 0x4521;
// An offset into the image file, so it indexes the bytes directly, while the four RomPos values
// above must go through OffsetOfPos first.
constexpr FileOffset PatternBase = 0x8000;
// The one block whose low attribute nibble exceeds 3. It shows whether code uses the whole nibble
// or just its low two bits.
constexpr int HighPaletteBlock = 0x23;  // palette nibble 5

// High nibble is the block type, low nibble the palette. Block 0x49 is 73: 73 * 7 % 16 = 15 and 73
// % 4 = 1, giving 0xF1. Since 7 is odd, sixteen blocks in a row have sixteen different types.
uint8_t AttributeOf(int n) {
  if (n == HighPaletteBlock) return 0x95;
  return static_cast<uint8_t>(((n * 7) % 16) << 4 | (n % 4));
}
int ValueAt(int n, int q) { return (n + q) % 4; }

// Block type names "Type 0".."Type F", except type 5, which is empty.
void WriteNames(ConfigStore& cfg) {
  // CfgData[100..115] holds the addresses of the sixteen names, and the names themselves start at
  // 200, clear of that list.
  cfg.CfgIndex[7] = 100;
  int addr = 200;
  for (int i = 0; i < 16; ++i) {
    cfg.CfgData[100 + i] = addr;
    const std::string name = i == 5 ? "" : "Type " + std::string(1, "0123456789ABCDEF"[i]);
    for (char ch : name) cfg.CfgData[addr++] = ch;
    // 255 ends a name. "Type 0" takes 200..206, so name 1 starts at 207. The empty name 5 is the
    // lone terminator at 235, and name 6 follows at 236.
    cfg.CfgData[addr++] = 255;
  }
}

// Builds the program without a game file. The bytes must be complete before they are moved into
// RomImage, and the level pointers must name the same positions the bytes were written to.
std::unique_ptr<Program> MakeProgram() {
  auto program = std::make_unique<Program>();
  std::vector<uint8_t> bytes(GameImage::Size, 0);
  // Four tables of 256 bytes, one for each quarter, lie back to back and end at 0x4401, exactly
  // where the attributes begin.
  for (int q = 0; q < 4; ++q)
    for (int n = 0; n < 256; ++n)
      bytes[OffsetOfPos(TilePos) + 256 * q + n] = static_cast<uint8_t>(ValueAt(n, q));
  for (int n = 0; n < 256; ++n) bytes[OffsetOfPos(AttrPos) + n] = AttributeOf(n);
  // The two palette sets get separate ranges, 0x10..0x1F and 0x30..0x3F, so a mix-up of the two
  // changes the colours.
  for (int j = 0; j < 16; ++j) {
    bytes[OffsetOfPos(PalSetPos) + j] = static_cast<uint8_t>(0x10 + j);
    bytes[OffsetOfPos(SprPalPos) + j] = static_cast<uint8_t>(0x30 + j);
  }
  for (int v = 0; v < 4; ++v)
    for (int row = 0; row < 8; ++row) {
      // A pattern is two bit planes of eight bytes each, low bits first. For v = 2 the first plane
      // is all 0 and the second all 0xFF, so each pixel is 2.
      bytes[PatternBase + 16 * v + row] = (v & 1) ? 0xFF : 0;
      bytes[PatternBase + 16 * v + 8 + row] = (v & 2) ? 0xFF : 0;
    }
  program->RomImage = GameImage(std::move(bytes));
  // Each table climbs by its own step, so for c above 0 the normal, dim and bright colours differ.
  for (int c = 0; c < 256; ++c) {
    program->Colours.NesColor[c] = 0x010203u * static_cast<uint32_t>(c);
    program->Colours.NesColorDim[c] = 0x000102u * static_cast<uint32_t>(c);
    program->Colours.NesColorBright[c] = 0x020100u * static_cast<uint32_t>(c);
  }
  auto& ptr = program->Level.LevelPtr[0];
  ptr[3] = TilePos;
  ptr[4] = AttrPos;
  ptr[15] = PalSetPos;
  ptr[44] = SprPalPos;
  // The block tables name only tiles 0..3, but all 256 entries get a valid pattern address.
  for (int t = 0; t < 256; ++t) program->Level.BgTileAddr[t] = PatternBase + 16 * (t % 4);
  WriteNames(program->Cfg);
  return program;
}

// A click, or a move with buttons held, at inside pixel (x, y) of picture w.
void Press(QWidget* w, Qt::MouseButton button, double x, double y) {
  test::PictureMouse(*w).Click(button, {x, y});
}
void Move(QWidget* w, Qt::MouseButtons held, double x, double y) {
  test::PictureMouse(*w).Move({x, y}, held);
}

// Each test gets a new editor with the TSA Table open. main_ owns the window, and w_ and list_
// merely point into it.
class TSATableTest : public testing::Test {
 protected:
  void SetUp() override {
    // No Load(): the first screen update needs the Enemy Editor's tables,
    // which this fixture leaves out.
    main_ = std::make_unique<KSTV_Main>(MakeProgram(),
                                        [this](const std::string& m) { failures_.push_back(m); });
    // The window must be opened before the wait for its exposure. A failed ASSERT here skips the
    // test body, so no test runs with a null list_.
    main_->View_TSAT_Click();
    w_ = &main_->TSATableWnd();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_));
    list_ = w_->findChild<QListWidget*>("BlockTypeList");
    ASSERT_NE(list_, nullptr);
  }
  // front() is evaluated only when the expectation fails, so never on an empty vector. A test that
  // provokes a failure has to clear failures_ before it ends.
  void TearDown() override { EXPECT_TRUE(failures_.empty()) << failures_.front(); }

  Program& P() { return main_->Prog(); }
  // Returns a copy, so a snapshot keeps its bytes while later edits change the image.
  std::vector<uint8_t> Image() {
    const auto bytes = P().RomImage.Bytes();
    return {bytes.begin(), bytes.end()};
  }
  // Gives the palette index drawn on the surface, not a colour. Shown() below gives the colour
  // that reached the picture.
  uint8_t Tsa(int x, int y) { return P().SurfTsa.Pixels[P().SurfTsa.W() * y + x]; }
  uint8_t Pal(int x, int y) { return P().SurfTsaPal.Pixels[P().SurfTsaPal.W() * y + x]; }
  // What tsapic shows at inside pixel (x, y), as 0xRRGGBB.
  uint32_t Shown(int x, int y) {
    const ImageBitmap image = w_->Tsapic().PersistentImage();
    return image.Bits[image.Width * y + x] & 0xFFFFFF;
  }
  // Goes through real mouse events, so the window's own handlers make the selection. Block 0x23 is
  // pressed at (53, 37), inside its cell and off the grid lines.
  void SelectBlock(int row, int col) {
    Press(&w_->Tsapic(), Qt::LeftButton, 16 * col + 5, 16 * row + 5);
  }
  void ExpectSelection(int row, int col, const char* label) {
    EXPECT_EQ(P().TsaSelRow, row) << label;
    EXPECT_EQ(P().TsaSelCol, col) << label;
  }
  // Every box line of cell (r, c) in colour.
  void ExpectBox(int r, int c, uint8_t colour, const char* label) {
    // The box is 17 x 17: its right and bottom lines lie on the first pixels of the next cells.
    // For cell (15, 15) they are at 256, outside the grid.
    for (int i = 0; i <= 16; ++i) {
      // The top and bottom lines stop at 15 because the right line covers both corners in column
      // 16.
      if (i < 16) {
        EXPECT_EQ(Tsa(16 * c + i, 16 * r), colour) << label << " top " << i;
        EXPECT_EQ(Tsa(16 * c + i, 16 * r + 16), colour) << label << " bottom " << i;
      }
      EXPECT_EQ(Tsa(16 * c, 16 * r + i), colour) << label << " left " << i;
      EXPECT_EQ(Tsa(16 * c + 16, 16 * r + i), colour) << label << " right " << i;
    }
  }
  // The selected palette row's frame is grey, the others black.
  void ExpectFrame(int selected) {
    for (int r = 0; r < 4; ++r) {
      const uint8_t want = r == selected ? SelectionColour : GridColour;
      EXPECT_EQ(Pal(1, 16 * r + 8), want) << "frame " << r;
      EXPECT_EQ(Pal(64, 16 * r + 8), want) << "frame " << r;
    }
  }

  // Declared before main_ and so destroyed after it: the callback given to main_ writes here and
  // must not outlive it.
  std::vector<std::string> failures_;
  std::unique_ptr<KSTV_Main> main_;
  TSATable* w_ = nullptr;
  QListWidget* list_ = nullptr;
};

TEST_F(TSATableTest, LoadAndUpdateDrawBlocksGridSwatchesAndMarks) {
  // An ASSERT, because item() returns null past the end and the next lines dereference it.
  ASSERT_EQ(list_->count(), 16);
  EXPECT_EQ(list_->item(0)->text(), "Type 0");
  EXPECT_EQ(list_->item(5)->text(), "");
  EXPECT_EQ(list_->item(15)->text(), "Type F");
  EXPECT_EQ(w_->Tsapic().InsideWidth(), 264);
  EXPECT_EQ(w_->Tsapic().InsideHeight(), 265);
  EXPECT_EQ(w_->PalPic().InsideHeight(), 69);

  // Pixel 5, 5 of each quarter, clear of the grid.
  for (int n : {0, 1, 0x11, 0x7E, 0xFF, HighPaletteBlock})
    for (int q = 0; q < 4; ++q) {
      // Block 0x7E, quarter 3: column 14, row 7, so x = 224 + 8 + 5 = 237 and y = 112 + 8 + 5 =
      // 125. Its attribute is 0x22 and its pixel value 1, so index 4 * 2 + 1 = 9 is expected.
      const int x = 16 * (n % 16) + 8 * (q % 2) + 5, y = 16 * (n / 16) + 8 * (q / 2) + 5;
      EXPECT_EQ(Tsa(x, y), 4 * (AttributeOf(n) & 0xF) + ValueAt(n, q))
          << "block " << n << " quarter " << q;
    }
  EXPECT_EQ(Tsa(16 * 3 + 7, 16 * 2), GridColour);
  EXPECT_EQ(Tsa(16 * 3, 16 * 2 + 9), GridColour);
  EXPECT_EQ(Tsa(255, 16 * 9), GridColour);
  EXPECT_EQ(Tsa(256, 16 * 9 + 5), 0) << "no grid line at x = 256";
  EXPECT_EQ(Tsa(16 * 9 + 5, 256), 0) << "no grid line at y = 256";
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Pal(16 * c + 8, 16 * r + 8), 4 * r + c);
  EXPECT_EQ(Pal(16, 9), 0) << "strip between swatches";

  // Nothing has been clicked yet, so this is the selection a new program starts with.
  ExpectBox(0, 0, SelectionColour, "block 0");
  EXPECT_EQ(list_->currentRow(), AttributeOf(0) >> 4);
  ExpectFrame(AttributeOf(0) & 3);
  EXPECT_EQ(Shown(5, 5), P().SurfTsa.Colour(Tsa(5, 5)));

  // A palette nibble of 5 draws from entries 20..23 and frames row 1.
  SelectBlock(HighPaletteBlock / 16, HighPaletteBlock % 16);
  ExpectFrame(1);
}

TEST_F(TSATableTest, UpdateAndSelectionsNeverChangeTheImage) {
  const std::vector<uint8_t> before = Image();
  // Each selection makes the list select the block's type from code.
  for (int n : {0x12, 0x34, 0x12, 0xFF, HighPaletteBlock}) {
    // The list row goes 14, 12, 14, 9 and 9 again. If a row set from code were taken for the
    // user's choice, a type could be written back, which the final comparison of all bytes would
    // show.
    SelectBlock(n / 16, n % 16);
    EXPECT_EQ(list_->currentRow(), AttributeOf(n) >> 4) << "block " << n;
    w_->Update();
  }
  main_->View_TSAT_Click();
  EXPECT_TRUE(Image() == before);
}

TEST_F(TSATableTest, PaletteClickChangesOneByteAndRedrawsTheBlock) {
  constexpr int Row = 4, Col = 9, N = 16 * Row + Col;  // palette 1, type 15
  SelectBlock(Row, Col);
  const std::vector<uint8_t> before = Image();
  const int type = list_->currentRow();

  // Right of the swatches, in row 2.
  Press(&w_->PalPic(), Qt::RightButton, 67, 16 * 2 + 3);

  std::vector<uint8_t> want = before;
  // 0xF1 becomes 0xF2: y = 35 lies in swatch row 2, and the type nibble stays. Neither the right
  // button nor an x beyond the swatches matters.
  want[OffsetOfPos(AttrPos + N)] = static_cast<uint8_t>((AttributeOf(N) & 0xF0) | 2);
  EXPECT_TRUE(Image() == want);
  for (int q = 0; q < 4; ++q) {
    const int x = 16 * Col + 8 * (q % 2) + 5, y = 16 * Row + 8 * (q / 2) + 5;
    EXPECT_EQ(Tsa(x, y), 8 + ValueAt(N, q)) << "quarter " << q;
    EXPECT_EQ(Shown(x, y), P().SurfTsa.Colour(8 + ValueAt(N, q))) << "quarter " << q;
  }
  // Redrawing the block's pixels covers its box lines, so the box has to be drawn again
  // afterwards.
  ExpectBox(Row, Col, SelectionColour, "after the palette click");
  ExpectFrame(2);
  EXPECT_EQ(list_->currentRow(), type);
}

TEST_F(TSATableTest, ListChoiceChangesOnlyTheTypeAndRedrawsNothing) {
  constexpr int N = HighPaletteBlock, Row = N / 16, Col = N % 16;  // palette 5 kept whole
  SelectBlock(Row, Col);
  const std::vector<uint8_t> before = Image();
  const SurfacePixels pixels = P().SurfTsa.Pixels;
  // Must differ from the present type, or the click would change nothing. Here the type is 9, so
  // 11 is chosen.
  const int choice = (AttributeOf(N) >> 4) == 11 ? 12 : 11;

  QListWidgetItem* item = list_->item(choice);
  // A row scrolled out of view has its rectangle outside the viewport, and the click would miss
  // it.
  list_->scrollToItem(item);
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list_->visualItemRect(item).center());

  std::vector<uint8_t> want = before;
  // 0x95 becomes 0xB5. Keeping only two palette bits would give 0xB1 instead.
  want[OffsetOfPos(AttrPos + N)] = static_cast<uint8_t>(16 * choice + (AttributeOf(N) & 0x0F));
  EXPECT_TRUE(Image() == want);
  EXPECT_TRUE(P().SurfTsa.Pixels == pixels);

  // Selecting another block and coming back makes the list take its row from the stored byte, not
  // from the click.
  SelectBlock(0, 0);
  SelectBlock(Row, Col);
  EXPECT_EQ(list_->currentRow(), choice);
  EXPECT_TRUE(Image() == want);
}

TEST_F(TSATableTest, DragWithTheLeftButtonAloneMovesTheSelection) {
  QWidget* pic = &w_->Tsapic();
  SelectBlock(2, 2);
  Move(pic, Qt::LeftButton, 16 * 5 + 1, 16 * 6 + 1);
  ExpectSelection(6, 5, "left drag into a new cell");
  ExpectBox(2, 2, GridColour, "the box left behind");
  ExpectBox(6, 5, SelectionColour, "the box dragged to");

  Move(pic, Qt::NoButton, 16 * 9 + 1, 16 * 9 + 1);
  ExpectSelection(6, 5, "move without a button");
  // The cell was remembered by the move above, so this is no new cell.
  Move(pic, Qt::LeftButton, 16 * 9 + 8, 16 * 9 + 8);
  ExpectSelection(6, 5, "left drag within the remembered cell");

  test::PictureMouse mouse(*pic);
  mouse.Press(Qt::RightButton, {16 * 1 + 3, 16 * 1 + 3});
  ExpectSelection(1, 1, "right press");
  // Both moves enter new cells, (3, 3) and then (4, 4), so it is the held buttons and not the
  // remembered cell that keep the selection at (1, 1).
  mouse.Move({16 * 3 + 3, 16 * 3 + 3}, Qt::RightButton);
  mouse.Move({16 * 4 + 3, 16 * 4 + 3}, Qt::LeftButton | Qt::RightButton);
  mouse.Release(Qt::RightButton, {16 * 4 + 3, 16 * 4 + 3});
  ExpectSelection(1, 1, "right and left-with-right drags");
}

TEST_F(TSATableTest, PressingTheSelectedBlockAgainChangesNothing) {
  SelectBlock(15, 15);
  // Taken after the first press, so the comparisons cover the second press alone.
  const std::vector<uint8_t> image = Image();
  const SurfacePixels tsa = P().SurfTsa.Pixels, pal = P().SurfTsaPal.Pixels;
  const int type = list_->currentRow();
  SelectBlock(15, 15);
  EXPECT_TRUE(P().SurfTsa.Pixels == tsa);
  EXPECT_TRUE(P().SurfTsaPal.Pixels == pal);
  EXPECT_TRUE(Image() == image);
  EXPECT_EQ(list_->currentRow(), type);
  ExpectBox(15, 15, SelectionColour, "corner block");
}

TEST_F(TSATableTest, PositionsOffTheGridAndBelowThePalettesAreIgnored) {
  QWidget* pic = &w_->Tsapic();
  QWidget* pal = &w_->PalPic();
  struct Case {
    const char* label;
    QWidget* target;
    Qt::MouseButtons held;  // NoButton: a press with the left button
    double x, y;
  };
  // The values sit just past the limits: 256 / 16 is column 16 and 64 / 16 is palette row 4.
  // Truncating -0.5 toward zero would give cell 0, so those drags need rounding down.
  const Case cases[] = {
      {"press right of the grid", pic, Qt::NoButton, 256, 40},
      {"press below the grid", pic, Qt::NoButton, 40, 260},
      {"press on the border", pic, Qt::NoButton, -2, -2},
      {"left drag just left of the grid", pic, Qt::LeftButton, -0.5, 40},
      {"left drag just above the grid", pic, Qt::LeftButton, 40, -0.5},
      {"left drag far beyond the picture", pic, Qt::LeftButton, 700, 900},
      {"palette click below row 3", pal, Qt::NoButton, 20, 64},
      {"palette click at the bottom", pal, Qt::NoButton, 60, 68},
  };
  constexpr int Row = 8, Col = 1, N = 16 * Row + Col;
  SelectBlock(Row, Col);
  // One snapshot serves all cases, since none may change anything.
  const std::vector<uint8_t> image = Image();
  const SurfacePixels tsa = P().SurfTsa.Pixels, palPixels = P().SurfTsaPal.Pixels;
  for (const Case& c : cases) {
    if (c.held == Qt::NoButton)
      Press(c.target, Qt::LeftButton, c.x, c.y);
    else
      Move(c.target, c.held, c.x, c.y);
    ExpectSelection(Row, Col, c.label);
    EXPECT_TRUE(Image() == image) << c.label;
    EXPECT_TRUE(P().SurfTsa.Pixels == tsa) << c.label;
    EXPECT_TRUE(P().SurfTsaPal.Pixels == palPixels) << c.label;
  }
  // A later edit still lands on the selected block.
  Press(pal, Qt::LeftButton, 3, 16 * 3 + 1);
  std::vector<uint8_t> want = image;
  // Block 0x81 has attribute 0x71. The click at y = 49 is in row 3 and makes it 0x73.
  want[OffsetOfPos(AttrPos + N)] = static_cast<uint8_t>((AttributeOf(N) & 0xF0) | 3);
  EXPECT_TRUE(Image() == want);
}

TEST_F(TSATableTest, TablesOutsideTheImageAreReportedNotRead) {
  // Too close to the end of the image for a table of 256 attributes.
  P().Level.LevelPtr[0][4] = GameImage::Size - 100;
  // Through the menu action the error ends up in failures_, while the direct calls further down
  // let it reach the test as an exception.
  main_->findChild<QAction*>("View_TSAT")->trigger();
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_NE(failures_[0].find("block attribute table"), std::string::npos) << failures_[0];
  // The report was expected, and TearDown fails on any that remain.
  failures_.clear();

  // A selection off the grid (set by no handler) is refused, not used.
  P().Level.LevelPtr[0][4] = AttrPos;
  // With column 0 this is block 256, one past the attribute table. Unchecked, it would address
  // 0x4501, the first byte of the palette set.
  P().TsaSelRow = 16;
  const std::vector<uint8_t> image = Image();
  EXPECT_THROW(w_->PalPicMouseDown(1, 0, 5, 5), PositionError);
  EXPECT_THROW(w_->Update(), PositionError);
  EXPECT_TRUE(Image() == image);
}

}  // namespace
}  // namespace kstv
