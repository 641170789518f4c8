// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PalChartView.h"

#include "config/Common.h"

namespace kstv {

namespace {

constexpr int Square = 16;  // pixels
// A picture's background before anything is drawn: the classic button face.
constexpr uint32_t PictureBackground = 0xC0C0C0;

}  // namespace

void ComposePalChart(const ColourTables& colours, Picture& pic) {
  pic.FillRect(0, 0, pic.InsideWidth() - 1, pic.InsideHeight() - 1, PictureBackground);
  const auto& nesColor = colours.NesColor;
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 4; ++k) {
      const int x = Square * k, y = Square * i;
      pic.FillRect(x, y, x + Square - 1, y + Square - 1, LongToRgb(nesColor[16 * k + i]));
      pic.FillRect(x + 64, y, x + 64 + Square - 1, y + Square - 1,
                   LongToRgb(nesColor[16 * k + 8 + i]));
    }
  }
}

}  // namespace kstv
