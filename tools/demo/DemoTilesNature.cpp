// SPDX-License-Identifier: GPL-3.0-or-later
// Nature pictures of the background tiles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr double Pi = 3.14159265358979323846;

// Palette 2: a cloud two blocks wide, white with a blue rim.
PixelArt Cloud() {
  PixelArt art(4, 2);
  art.Disc(7, 10, 6, 3);
  art.Disc(15, 7.5, 7.5, 3);
  art.Disc(23.5, 9, 6.5, 3);
  art.Disc(28, 11.5, 4, 3);
  art.Fill(0, 15, 31, 15, 0);
  art.Outline(3, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && y >= 12 && (x + y) % 3 == 0; }, 1);
  return art;
}

// Palette 2: a small cloud of one block.
PixelArt SmallCloud() {
  PixelArt art(2, 2);
  art.Disc(5.5, 10, 4.5, 3);
  art.Disc(10, 8, 5.5, 3);
  art.Disc(12.5, 11, 3.5, 3);
  art.Fill(0, 14, 15, 15, 0);
  art.Outline(3, 1);
  return art;
}

// Palette 1: a bush two blocks wide that rests on the ground.
PixelArt Bush() {
  PixelArt art(4, 2);
  art.Disc(6, 11, 6, 2);
  art.Disc(14, 8.5, 7.5, 2);
  art.Disc(23, 9.5, 7, 2);
  art.Disc(28.5, 12, 4.5, 2);
  art.Fill(1, 12, 30, 15, 2);
  art.Outline(2, 1);
  art.Disc(12, 5, 2, 3);
  art.Disc(21, 6.5, 1.7, 3);
  art.Disc(5, 8.5, 1.5, 3);
  art.Disc(27.5, 10, 1.2, 3);
  return art;
}

// Palette 1: green hill slopes, top and body, with dark and light spots.
void AddHill(TileSheet& sheet) {
  PixelArt left(2, 2), right(2, 2), top(2, 2), body(2, 2);
  left.Where([](int x, int y) { return x + y >= 15; }, 2);
  left.Where([](int x, int y) { return x + y == 15 || x + y == 16; }, 1);
  right.Where([](int x, int y) { return y >= x; }, 2);
  right.Where([](int x, int y) { return y == x || y == x + 1; }, 1);
  top.Fill(0, 0, 15, 15, 2);
  top.Fill(0, 0, 15, 1, 1);
  top.Fill(3, 6, 5, 7, 1);
  top.Fill(11, 10, 12, 12, 3);
  body.Fill(0, 0, 15, 15, 2);
  body.Rows(2, 3, {"111", ".3"});
  body.Rows(9, 9, {"1111", " 33"});
  body.Rows(4, 13, {"33"});
  left.Rows(10, 11, {"11", " 3"});
  right.Rows(3, 10, {"11", "3"});
  sheet.Add("hill_left", left);
  sheet.Add("hill_right", right);
  sheet.Add("hill_top", top);
  sheet.Add("hill_body", body);
}

// Palette 1: a round tree crown of 2 x 2 blocks, leaves speckled.
PixelArt TreeCrown() {
  PixelArt art(4, 4);
  art.Disc(16, 13, 12.5, 2);
  art.Disc(8.5, 18, 8, 2);
  art.Disc(23.5, 18, 8, 2);
  art.Disc(16, 23, 8.5, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x, y, 7) < 26; }, 1);
  art.Where([&](int x, int y) {
    return art.At(x, y) == 2 && y < 20 && x < 22 && Noise(x, y, 8) < 40;
  }, 3);
  art.Disc(11, 8, 2.2, 3);
  art.Disc(20, 6, 1.6, 3);
  return art;
}

// Palette 0: the trunk of a tree standing on the ground, roots spread.
PixelArt TreeTrunk() {
  PixelArt art(2, 2);
  art.Fill(5, 0, 10, 15, 2);
  art.Fill(3, 12, 12, 15, 2);
  art.Fill(2, 14, 13, 15, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && (x * 3 + y) % 7 == 0; }, 1);
  art.Fill(6, 0, 9, 0, 2);
  return art;
}

// Palette 1: a pine tree of 1 x 2 blocks.
PixelArt Pine() {
  PixelArt art(2, 4);
  for (int y = 0; y < 28; ++y) {
    const int half = 1 + (y % 9) * 7 / 9 + y / 5;
    art.Fill(8 - half, y, 7 + half, y, 2);
  }
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && x < 8 && Noise(x, y, 3) < 70; }, 3);
  art.Fill(6, 28, 9, 31, 1);
  return art;
}

// Palette 2: the surface of water with wave crests and the water below it.
void AddWater(TileSheet& sheet) {
  PixelArt top(2, 2), body(2, 2);
  for (int x = 0; x < 16; ++x) {
    const int crest = 4 + static_cast<int>(std::lround(1.6 * std::sin(2 * Pi * x / 16.0)));
    top.Fill(x, crest, x, 15, 1);
    top.Set(x, crest, 3);
    top.Set(x, crest + 1, 2);
  }
  auto ripples = [](PixelArt& art, int seed) {
    art.Where([&](int x, int y) {
      return art.At(x, y) == 1 && y > 6 && y % 4 == seed % 4 && (x + 3 * y + seed) % 8 < 3;
    }, 2);
  };
  ripples(top, 1);
  body.Fill(0, 0, 15, 15, 1);
  ripples(body, 2);
  body.Set(4, 5, 3);
  body.Set(12, 13, 3);
  sheet.Add("water_top", top);
  sheet.Add("water", body);
}

// Palette 2: falling water in streaks.
PixelArt Waterfall() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 1);
  for (int x = 0; x < 16; ++x) {
    const int phase = Noise(x, 0, 11) % 16;
    art.Where([&](int px, int y) { return px == x && (y + phase) % 16 < 5; }, x % 3 ? 2 : 3);
  }
  return art;
}

// Palette 3: two flowers on dark stems.
PixelArt Flowers() {
  PixelArt art(2, 2);
  art.Fill(4, 7, 4, 15, 1);
  art.Fill(11, 10, 11, 15, 1);
  art.Rows(1, 10, {"11.", ".11"});
  art.Rows(12, 12, {".11", "11."});
  art.Rows(2, 1, {".222.", "23332", "23132", "23332", ".222."});
  art.Rows(9, 4, {".222.", "23332", "23132", "23332", ".222."});
  return art;
}

// Palette 0: tufts of grass that stand on the block below.
PixelArt GrassTuft() {
  PixelArt art(2, 1);
  art.Rows(0, 0, {
      "................",
      "..3........3....",
      "..3..3.....3..3.",
      ".33..3.3..33.3..",
      ".3.3.333..3.33..",
      "13.3.3.3.13.3.31",
      "1333331331333331",
      "3333333333333333"});
  return art;
}

// Palette 1: a hanging vine of one tile column, two tiles tall.
PixelArt Vine() {
  PixelArt art(1, 2);
  for (int y = 0; y < 16; ++y) art.Set(3 + (y / 4) % 2, y, 1);
  art.Rows(0, 2, {"22", "23"});
  art.Rows(5, 7, {"22", "32"});
  art.Rows(0, 11, {"23", "22"});
  art.Rows(5, 14, {"32"});
  return art;
}

// Palette 2: a snow-capped mountain far away, two blocks wide.
PixelArt Mountain() {
  PixelArt art(4, 2);
  art.Where([](int x, int y) { return 2 * y + 1 >= std::abs(2 * x - 31); }, 1);
  art.Where([&](int x, int y) {
    return art.At(x, y) == 1 && y < 5 + (Noise(x, 0, 5) % 3) - std::abs(x - 16) / 6;
  }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 1 && Noise(x, y, 4) < 20; }, 2);
  return art;
}

// Palette 3: the sun with short rays, its face glinting.
PixelArt Sun() {
  PixelArt art(2, 2);
  art.Disc(8, 8, 5, 3);
  art.Outline(3, 2);
  for (int i = 0; i < 8; ++i) {
    const double angle = Pi * i / 4;
    for (double r = 6.5; r < 8; r += 0.5)
      art.Set(static_cast<int>(8 + r * std::cos(angle)), static_cast<int>(8 + r * std::sin(angle)),
              2);
  }
  return art;
}

// Palette 0: a boulder with moss on top, resting on the block below.
PixelArt Boulder() {
  PixelArt art(2, 2);
  art.Where([](int x, int y) {
    const double dx = (x + 0.5 - 8) / 7.5, dy = (y + 0.5 - 10) / 6.5;
    return dx * dx + dy * dy <= 1.0 && y < 16;
  }, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && y < 7 + Noise(x, 0, 9) % 2; }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x / 2, y / 2, 10) < 30; }, 1);
  return art;
}

}  // namespace

void AddNatureTiles(TileSheet& sheet) {
  sheet.Add("sky", PixelArt(1, 1));
  sheet.Add("cloud", Cloud());
  sheet.Add("cloud_small", SmallCloud());
  sheet.Add("bush", Bush());
  AddHill(sheet);
  sheet.Add("tree_crown", TreeCrown());
  sheet.Add("tree_trunk", TreeTrunk());
  sheet.Add("pine", Pine());
  AddWater(sheet);
  sheet.Add("waterfall", Waterfall());
  sheet.Add("flowers", Flowers());
  sheet.Add("grass_tuft", GrassTuft());
  sheet.Add("vine", Vine());
  sheet.Add("mountain", Mountain());
  sheet.Add("sun", Sun());
  sheet.Add("boulder", Boulder());
}

// clang-format on
}  // namespace kstv::demo
