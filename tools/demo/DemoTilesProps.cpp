// SPDX-License-Identifier: GPL-3.0-or-later
// Props of the background tiles: bonus blocks, coins, pipes, columns, ladders,
// fences, bridges, spikes, crates, torches, signs, the flag and status icons.
#include <cmath>

#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Palette 3: the bonus block, orange face, rivets, a flashing question mark.
PixelArt BonusBlock(bool used) {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Outline(2, 1, true);
  for (int c : {0, 15}) {
    art.Set(c, 0, 0);
    art.Set(c, 15, 0);
  }
  for (int x : {2, 13})
    for (int y : {2, 13}) art.Set(x, y, 1);
  if (used) {
    art.Where([](int x, int y) { return x > 2 && x < 13 && y > 2 && y < 13 && (x + y) % 5 == 0; },
              1);
    return art;
  }
  art.Rows(4, 3, {
      ".3333.",
      "33113311",
      "331 3311",
      "  .33311",
      "  3311",
      "  3311",
      "   11",
      "  33",
      "  3311",
      "   11"});
  return art;
}

// Palette 3: a coin floating in the air, its face flashing.
PixelArt Coin() {
  PixelArt art(2, 2);
  art.Where([](int x, int y) {
    const double dx = (x + 0.5 - 8) / 5.0, dy = (y + 0.5 - 8) / 7.0;
    return dx * dx + dy * dy <= 1.0;
  }, 3);
  art.Outline(3, 1);
  art.Fill(7, 4, 8, 11, 2);
  art.Fill(7, 4, 7, 11, 1);
  return art;
}

// Palette 1: the top of a pipe two blocks wide, and its body.
void AddPipe(TileSheet& sheet) {
  auto shade = [](int x) -> uint8_t {
    if (x <= 1 || x >= 30) return 1;
    if (x >= 4 && x <= 8) return 3;
    if (x >= 22) return (x % 2) ? 1 : 2;
    return 2;
  };
  PixelArt top(4, 2), body(4, 1);
  top.Where([&](int x, int y) { return shade(x) == 3 && y > 0 && y < 15; }, 3);
  top.Where([&](int x, int y) { return shade(x) == 2 && y > 0 && y < 15; }, 2);
  top.Where([&](int x, int y) { return shade(x) == 1 || y == 0 || y == 15; }, 1);
  body.Where([&](int x, int) { return x >= 2 && x <= 29; }, 2);
  body.Where([&](int x, int) { return x >= 2 && x <= 29 && shade(x + 1) == 3; }, 3);
  body.Where([&](int x, int) { return x == 2 || x == 29 || (x >= 23 && x <= 28 && x % 2); }, 1);
  sheet.Add("pipe_top", top);
  sheet.Add("pipe_body", body);
}

// Palette 2: a marble column: capital, fluted shaft, base.
void AddColumn(TileSheet& sheet) {
  PixelArt cap(2, 1), shaft(2, 1), base(2, 1);
  cap.Fill(0, 0, 15, 3, 3);
  cap.Fill(2, 4, 13, 7, 3);
  cap.Outline(3, 1, true);
  cap.Fill(3, 7, 12, 7, 2);
  shaft.Fill(3, 0, 12, 7, 3);
  shaft.Where([](int x, int) { return x == 3 || x == 12; }, 1);
  shaft.Where([](int x, int) { return x == 6 || x == 9; }, 2);
  base.Fill(2, 0, 13, 3, 3);
  base.Fill(0, 4, 15, 7, 3);
  base.Outline(3, 1, true);
  base.Fill(3, 1, 12, 1, 2);
  sheet.Add("column_cap", cap);
  sheet.Add("column_shaft", shaft);
  sheet.Add("column_base", base);
}

// Palette 0: a wooden ladder, its top with rounded rail ends.
void AddLadder(TileSheet& sheet) {
  auto ladder = [](PixelArt& art, bool top) {
    art.Where([](int x, int) { return x == 2 || x == 3 || x == 12 || x == 13; }, 2);
    art.Where([](int x, int y) { return x > 3 && x < 12 && y % 8 >= 3 && y % 8 <= 4; }, 2);
    art.Where([](int x, int y) { return x > 3 && x < 12 && y % 8 == 5; }, 1);
    art.Where([](int x, int) { return x == 1 || x == 14; }, 1);
    if (top) {
      art.Fill(0, 0, 15, 1, 0);
      for (int x : {2, 3, 12, 13}) art.Set(x, 1, 1);
    }
  };
  PixelArt rungs(2, 1), top(2, 1);
  ladder(rungs, false);
  ladder(top, true);
  sheet.Add("ladder", rungs);
  sheet.Add("ladder_top", top);
}

// Palette 0: the lower half of a block holding a wooden fence.
PixelArt Fence() {
  PixelArt art(2, 1);
  art.Fill(0, 2, 15, 3, 2);
  art.Fill(0, 5, 15, 6, 2);
  art.Fill(2, 0, 4, 7, 2);
  art.Fill(10, 0, 12, 7, 2);
  art.Set(2, 0, 0);
  art.Set(4, 0, 0);
  art.Set(10, 0, 0);
  art.Set(12, 0, 0);
  art.Outline(2, 1);
  return art;
}

// Palette 0: a rope bridge block: railing above, planks below.
PixelArt Bridge() {
  PixelArt art(2, 2);
  art.Where([](int x, int y) { return y == 3 + (x > 7 ? (15 - x) : x) / 6; }, 1);
  art.Fill(0, 1, 1, 9, 2);
  art.Fill(0, 1, 0, 9, 1);
  art.Fill(0, 9, 15, 13, 2);
  art.Where([](int x, int y) { return y == 9 || y == 13 || (y > 9 && x % 4 == 3); }, 1);
  art.Where([](int x, int y) { return y == 14 && x % 4 == 1; }, 1);
  return art;
}

// Palette 2: steel spikes standing on the block below.
PixelArt Spikes() {
  PixelArt art(2, 1);
  art.Where([](int x, int y) {
    const int c = x % 8;
    return y >= 7 - (c < 4 ? 2 * c : 2 * (7 - c)) - 1 && y >= 0;
  }, 3);
  art.Outline(3, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && x % 8 >= 4; }, 2);
  art.Fill(0, 7, 15, 7, 1);
  return art;
}

// Palette 0: a wooden crate with a cross brace.
PixelArt Crate() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Outline(2, 1, true);
  art.Fill(2, 2, 13, 2, 1);
  art.Fill(2, 13, 13, 13, 1);
  art.Where([](int x, int y) {
    return x > 2 && x < 13 && y > 2 && y < 13 && (x == y || x + y == 15);
  }, 1);
  return art;
}

// Palette 3: a wall torch, flame on top.
PixelArt Torch() {
  PixelArt art(1, 2);
  art.Rows(0, 0, {
      "...2....",
      "..22.2..",
      ".22322..",
      ".23332..",
      ".23332..",
      "..232...",
      "..111...",
      "..121...",
      "...1....",
      "...1....",
      "..111...",
      "...1....",
      "...1....",
      "...1....",
      "..111...",
      "........"});
  return art;
}

// Palette 0: a signpost with an arrow pointing right.
PixelArt Sign() {
  PixelArt art(2, 2);
  art.Fill(1, 1, 14, 9, 2);
  art.Outline(2, 1);
  art.Rows(4, 3, {"    1", "111111", "1111111", "111111", "    1"});
  art.Fill(7, 10, 8, 15, 2);
  art.Fill(6, 10, 6, 15, 1);
  art.Fill(9, 10, 9, 15, 1);
  return art;
}

// Palette 3: a pennant on a pole with a golden knob, and the bare pole.
void AddFlag(TileSheet& sheet) {
  PixelArt flag(2, 2), pole(1, 1);
  flag.Fill(2, 2, 2, 15, 1);
  flag.Rows(1, 0, {".3.", "333", ".3."});
  flag.Where([](int x, int y) {
    return x >= 3 && y >= 3 && y <= 10 && x - 3 <= (y < 7 ? y - 3 : 10 - y) * 3;
  }, 2);
  flag.Rows(5, 6, {"3"});
  pole.Fill(2, 0, 2, 7, 1);
  pole.Fill(1, 7, 3, 7, 1);
  sheet.Add("flag", flag);
  sheet.Add("flag_pole", pole);
}

// Palette 3: little icons for the status line.
void AddIcons(TileSheet& sheet) {
  PixelArt heart(1, 1), coin(1, 1), clock(1, 1), key(1, 1);
  heart.Rows(0, 0, {".22.22..", "2332222.", "2322222.", "2222222.", ".22222..", "..222...",
                    "...2....", "........"});
  heart.Outline(2, 1);
  coin.Rows(0, 0, {"..111...", ".13321..", ".13321..", ".13321..", ".13321..", ".13321..",
                   "..111...", "........"});
  clock.Rows(0, 0, {"..111...", ".13331..", "1331331.", "1331131.", "1333331.", ".13331..",
                    "..111...", "........"});
  key.Rows(0, 0, {".222....", "2..2....", "2..2....", ".2222222", "....2.2.", "....2.2.",
                  "........", "........"});
  sheet.Add("icon_heart", heart);
  sheet.Add("icon_coin", coin);
  sheet.Add("icon_clock", clock);
  sheet.Add("icon_key", key);
}

// Palette 2: an iron chain of one tile column, two tiles tall.
PixelArt Chain() {
  PixelArt art(1, 2);
  for (int link = 0; link < 4; ++link) {
    const int y = 4 * link;
    if (link % 2 == 0)
      art.Rows(2, y, {".11.", "1331", "1..1", ".11."});
    else
      art.Rows(3, y, {"1", "3", "3", "1"});
  }
  return art;
}

// Palette 3: a banner hanging from a rod, its emblem glinting.
PixelArt Banner() {
  PixelArt art(2, 2);
  art.Fill(1, 0, 14, 1, 1);
  art.Fill(3, 2, 12, 15, 2);
  art.Where([](int x, int y) { return y >= 12 && x >= 3 && x <= 12 && std::abs(x - 7.5) < y - 11; },
            0);
  art.Outline(2, 1);
  art.Rows(5, 4, {"..33..", ".3333.", "333333", ".3333.", "..33.."});
  return art;
}

}  // namespace

void AddPropTiles(TileSheet& sheet) {
  sheet.Add("bonus", BonusBlock(false));
  sheet.Add("bonus_used", BonusBlock(true));
  sheet.Add("coin", Coin());
  AddPipe(sheet);
  AddColumn(sheet);
  AddLadder(sheet);
  sheet.Add("fence", Fence());
  sheet.Add("bridge", Bridge());
  sheet.Add("spikes", Spikes());
  sheet.Add("crate", Crate());
  sheet.Add("torch", Torch());
  sheet.Add("sign", Sign());
  AddFlag(sheet);
  AddIcons(sheet);
  sheet.Add("chain", Chain());
  sheet.Add("banner", Banner());
}

// clang-format on
}  // namespace kstv::demo
