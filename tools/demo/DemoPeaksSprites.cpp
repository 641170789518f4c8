// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite pictures of the peaks. Colour 1 is the outline, 2 the body, 3 the
// light parts.
#include "tools/demo/DemoSpriteArt.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Snowfield palette 2: a penguin waddling to the left, black and white.
PixelArt Penguin() {
  return Picture(2, 2, {
      "................",
      ".....11111......",
      "....1111111.....",
      "...112111111....",
      "..33311111111...",
      "...1122211111...",
      "...12222211111..",
      "..112222221111..",
      ".1112222221111..",
      ".11.2222221111..",
      "....2222221111..",
      "....222222111...",
      "....22222211....",
      ".....222211.....",
      "....333..333....",
      "...3333.3333...."});
}

// Snowfield palette 3: a snowman with a red scarf, three balls of snow.
PixelArt Snowman() {
  return Picture(2, 3, {
      "................",
      "......1111......",
      ".....122221.....",
      "....12122121....",
      "...3332222221...",
      "....12222221....",
      ".....122221.....",
      "....33333333....",
      "...1333333331...",
      "..122222223321..",
      ".12222122223321.",
      ".12222222222221.",
      ".12222122222221.",
      "..122222222221..",
      "..112222222211..",
      ".12222222222221.",
      "1222222122222221",
      "1222222222222221",
      "1222222122222221",
      "1222222222222221",
      ".12222222222221.",
      "..112222222211..",
      "....11111111....",
      "................"});
}

// Palace palette 2: a yeti, white fur, its face and paws pale blue.
PixelArt Yeti() {
  return Picture(2, 3, {
      "....11111111....",
      "...1222222221...",
      "..122222222221..",
      "..122333333221..",
      "..123113311321..",
      "..123333333321..",
      "..122331133221..",
      ".12222333322221.",
      "1222222222222221",
      "1222222222222221",
      "1232222222222321",
      "1332222222222331",
      "1332222222222331",
      "1331222222221331",
      ".11122222222111.",
      "...1222222221...",
      "...1222222221...",
      "...1222112221...",
      "...1222112221...",
      "..122221122221..",
      "..12221..12221..",
      ".133331..133331.",
      ".133331..133331.",
      "..1111....1111.."});
}

// Palace palette 3: the left half of a wisp of frost, its tail trailing.
PixelArt WispHalf() {
  return Picture(1, 2, {
      "........",
      ".....111",
      "...11222",
      "..122333",
      ".1223333",
      ".1231133",
      "12231133",
      "12233333",
      "12233333",
      ".1223333",
      ".1222333",
      "..122223",
      "..1.1222",
      ".1...122",
      "......12",
      ".......1"});
}

}  // namespace

void AddPeaksSprites(SpriteSheets& sheets) {
  TileSheet& snow = sheets.Sets[SnowSheet];
  snow.Add("penguin", Penguin());
  snow.Add("snowman", Snowman());
  TileSheet& palace = sheets.Sets[PalaceSheet];
  palace.Add("yeti", Yeti());
  palace.Add("wisp", WispHalf());
}

// clang-format on
}  // namespace kstv::demo
