// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/PictureBox.h"
#include "tests/ui/BareProgram.h"
#include "windows/PalChart.h"

namespace kstv {
namespace {

using test::BareMain;
using test::BareNesColour;

// Reads the picture's stored image, where (0, 0) is the first pixel inside the border. Rows are
// Width pixels long, and the mask drops the top byte so that only the colour is compared.
uint32_t PixelAt(platform::PictureBox& pic, int x, int y) {
  const ImageBitmap image = pic.PersistentImage();
  return image.Bits[static_cast<size_t>(y) * image.Width + x] & 0xFFFFFF;
}

TEST(PalChart, CaptionNamesThePaletteFileAndTheClientIsDesigned) {
  auto program = test::BareProgram();
  // Set before the program is moved into BareMain, since the caption has to show this name.
  program->PalFileName = "other.pal";
  BareMain bare(std::move(program));
  PalChart& chart = bare.Main.PalChartWnd();
  EXPECT_EQ(chart.windowTitle(), "NES Palette Chart (other.pal)");
  EXPECT_EQ(chart.Client()->size(), QSize(276, 247));
  EXPECT_EQ(chart.PalChartPic().geometry(), QRect(0, 0, 237, 238));
  EXPECT_EQ(chart.PalChartPic().objectName(), "PalChartPic");
}

TEST(PalChart, SquaresShowTheirColoursAndTouch) {
  BareMain bare;
  platform::PictureBox& pic = bare.Main.PalChartWnd().PalChartPic();
  struct Square {
    int colour, column, row;
  };
  // The high hex digit picks the column, plus 4 when the low digit is 8 or more; the row is the
  // low digit modulo 8. So 0x2A lies in column 2 + 4 = 6, row 10 - 8 = 2.
  const Square squares[] = {{0x00, 0, 0}, {0x08, 4, 0}, {0x3F, 7, 7},
                            {0x2A, 6, 2}, {0x17, 1, 7}, {0x30, 3, 0}};
  for (const Square& s : squares) {
    const int left = 16 * s.column, top = 16 * s.row;
    // Checking all four corners proves the squares touch: one ends at left + 15 and the next
    // starts at left + 16.
    for (const auto& [x, y] : {std::pair{left, top}, std::pair{left + 15, top},
                               std::pair{left, top + 15}, std::pair{left + 15, top + 15}})
      EXPECT_EQ(PixelAt(pic, x, y), BareNesColour(s.colour))
          << "colour " << s.colour << " at pixel " << x << ", " << y;
  }
  // Beyond the chart the picture keeps its background.
  for (const auto& [x, y] : {std::pair{128, 0}, std::pair{0, 128}, std::pair{232, 233}})
    EXPECT_EQ(PixelAt(pic, x, y), 0xC0C0C0u) << "pixel " << x << ", " << y;
}

TEST(PalChart, RepaintsTheChartFromItsImage) {
  BareMain bare;
  PalChart& chart = bare.Main.PalChartWnd();
  const QImage shot = chart.PalChartPic().grab().toImage();
  const int border = PictureBorder;
  // A grab includes the border, hence the offset; the point lies 3 pixels inside the square at
  // column 6, row 2.
  EXPECT_EQ(shot.pixel(border + 16 * 6 + 3, border + 16 * 2 + 3) & 0xFFFFFF, BareNesColour(0x2A));
}

}  // namespace
}  // namespace kstv
