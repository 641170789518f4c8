// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite pictures of the caves. Colour 1 is the outline, 2 the body, 3 the
// light parts.
#include "tools/demo/DemoSpriteArt.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Mine palette 2: the left half of a spider hanging on its thread, and the
// thread.
void AddSpider(TileSheet& sheet) {
  sheet.Add("spider", Picture(1, 2, {
      "......13",
      ".....132",
      "2...1332",
      ".2..1221",
      "..2.1111",
      ".2.12222",
      "2..12232",
      "..123222",
      ".2222222",
      "2.122222",
      "..123222",
      ".2.12222",
      "2...1222",
      ".....111",
      "........",
      "........"}));
  sheet.Add("silk", Picture(1, 1, {".......3", ".......3", ".......3", ".......3", ".......3",
                                   ".......3", ".......3", ".......3"}));
}

// Mine palette 3: a mole in a miner's helmet with a lamp.
PixelArt Mole() {
  return Picture(2, 2, {
      ".....111111.....",
      "....13333331....",
      "...1333113331...",
      "...1111111111...",
      "..122222222221..",
      "..122122221221..",
      ".12222222222221.",
      ".12223333332221.",
      "1222233113322221",
      "1222223333222221",
      ".12222222222221.",
      ".11222222222211.",
      "1331122222211331",
      "1333311111133331",
      ".11111....11111.",
      "................"});
}

// Depths palette 2: a salamander crawling to the left, three tiles long.
PixelArt Salamander() {
  return Picture(3, 2, {
      "........................",
      "..1111..................",
      ".133331.................",
      "1331333111111...........",
      "13333333222221111.......",
      ".1111133222222222111....",
      "..1..13322223222222211..",
      "....133222223222222221..",
      "...13322211112222111221.",
      "...1221..1221.1221..121.",
      "..1221...121..121....1..",
      "..111...111..111........",
      "........................",
      "........................",
      "........................",
      "........................"});
}

// Depths palette 3: the left half of a bubble of lava that leaps from the
// pools, a face in its glow.
PixelArt FireBubbleHalf() {
  return Picture(1, 2, {
      "......1.",
      ".....121",
      "....1221",
      "...12321",
      "..123331",
      ".1233333",
      ".1233133",
      "12333133",
      "12333333",
      "12333333",
      "12333311",
      ".1233331",
      ".1223333",
      "..122222",
      "...11111",
      "........"});
}

}  // namespace

void AddCaveSprites(SpriteSheets& sheets) {
  TileSheet& mine = sheets.Sets[MineSheet];
  AddSpider(mine);
  mine.Add("mole", Mole());
  TileSheet& depths = sheets.Sets[DepthsSheet];
  depths.Add("salamander", Salamander());
  depths.Add("fire_bubble", FireBubbleHalf());
}

// clang-format on
}  // namespace kstv::demo
