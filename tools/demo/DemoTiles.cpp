// SPDX-License-Identifier: GPL-3.0-or-later
// The background tile sheet: every picture in a fixed order, the rest filled
// with rock textures so that no tile of the 256 is left empty.
#include "tools/demo/DemoTiles.h"

#include <string>

namespace kstv::demo {
namespace {

// Palette 0: rough rock of the cave walls, a different face per seed.
PixelArt Rock(int seed) {
  PixelArt art(1, 1);
  art.Fill(0, 0, 7, 7, 2);
  art.Where([&](int x, int y) { return Noise(x / 2, y / 2, seed) < 70; }, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x, y, seed + 1) < 40; }, 3);
  return art;
}

}  // namespace

TileSheet MakeBackgroundTiles() {
  TileSheet sheet(256);
  AddNatureTiles(sheet);
  AddBuiltTiles(sheet);
  AddPropTiles(sheet);
  AddFontTiles(sheet);
  for (int seed = 0; sheet.Count() < sheet.Capacity(); ++seed)
    sheet.Add("rock_" + std::to_string(seed), Rock(100 + 3 * seed));
  return sheet;
}

}  // namespace kstv::demo
