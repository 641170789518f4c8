// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ColourTables.h"

#include <algorithm>

namespace kstv {

namespace {

uint32_t Pack(int r, int g, int b) {
  return static_cast<uint32_t>(r) * 65536 + static_cast<uint32_t>(g) * 256 +
         static_cast<uint32_t>(b);
}

// c / 1.5 to the nearest integer, floor(2c / 3 + 1/2); 2c / 3 is never a half.
int Dim(int c) { return (4 * c + 3) / 6; }

// The cap keeps a component within its 8 bits: 200 gives 255, where 280 would carry into the
// neighbouring component in Pack.
int Bright(int c) { return std::min(c + 80, 255); }

}  // namespace

ColourTables ColourTablesFromPalette(std::span<const uint8_t, 768> palette) {
  ColourTables t;
  for (size_t n = 0; n < 256; ++n) {
    const int r = palette[3 * n], g = palette[3 * n + 1], b = palette[3 * n + 2];
    t.NesColor[n] = Pack(r, g, b);
    t.NesColorDim[n] = Pack(Dim(r), Dim(g), Dim(b));
    t.NesColorBright[n] = Pack(Bright(r), Bright(g), Bright(b));
  }
  return t;
}

}  // namespace kstv
