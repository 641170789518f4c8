// Built pictures of the background tiles: ground, walls, blocks, props.
#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
namespace {

// Palette 0: brown earth with dark pebbles.
void Dirt(PixelArt& art, int fromY, int seed) {
  art.Where([&](int, int y) { return y >= fromY; }, 2);
  art.Where([&](int x, int y) { return y >= fromY && Noise(x / 2, y / 2, seed) < 22; }, 1);
  art.Where([&](int x, int y) { return y > fromY + 1 && Noise(x, y, seed + 1) < 10; }, 3);
}

// Palette 0: a grass strip on top, its lower edge ragged, dark line below it.
void GrassTop(PixelArt& art, int seed) {
  for (int x = 0; x < art.Width(); ++x) {
    const int depth = 4 + Noise(x / 2, 0, seed) % 2;
    art.Fill(x, 0, x, depth - 1, 3);
    art.Set(x, depth, 1);
    if (Noise(x, 1, seed) % 3 == 0) art.Set(x, 0, 0);
  }
}

void AddGround(TileSheet& sheet) {
  PixelArt top(2, 2), dirt(2, 2);
  Dirt(top, 5, 21);
  GrassTop(top, 22);
  Dirt(dirt, 0, 23);
  sheet.Add("ground_top", top);
  sheet.Add("dirt", dirt);
  // Edges: one tile column each, the ground ending against the sky.
  for (int side = 0; side < 2; ++side) {
    PixelArt edge(1, 2), dirtEdge(1, 2);
    Dirt(edge, 5, 24 + side);
    GrassTop(edge, 26 + side);
    Dirt(dirtEdge, 0, 28 + side);
    auto cut = [&](PixelArt& art, bool rounded) {
      art.Where([&](int x, int y) {
        const int inset = rounded && y < 3 ? 3 - y : 1 + (y / 3) % 2;
        return side == 0 ? x < inset : x > 7 - inset;
      }, 0);
      art.Outline(2, 1);
    };
    cut(edge, true);
    cut(dirtEdge, false);
    sheet.Add(side == 0 ? "ground_edge_left" : "ground_edge_right", edge);
    sheet.Add(side == 0 ? "dirt_edge_left" : "dirt_edge_right", dirtEdge);
  }
}

// Palette 0: ground sloping up to the right (or down), grass along the slope.
PixelArt Slope(bool up) {
  PixelArt art(2, 2);
  auto surface = [up](int x) { return up ? 15 - x : x; };
  art.Where([&](int x, int y) { return y >= surface(x); }, 2);
  art.Where([&](int x, int y) { return y > surface(x) + 4 && Noise(x / 2, y / 2, 31) < 22; }, 1);
  art.Where([&](int x, int y) { return y >= surface(x) && y < surface(x) + 4; }, 3);
  art.Where([&](int x, int y) { return y == surface(x) + 4; }, 1);
  return art;
}

// Palette 0: bricks in courses of four rows, joints offset every course.
PixelArt Bricks() {
  PixelArt art(2, 2);
  art.Where([](int x, int y) {
    const int shift = (y / 4) % 2 ? 4 : 0;
    return y % 4 == 3 || (x + shift) % 8 == 7;
  }, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 0; }, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x, y, 41) < 12; }, 1);
  return art;
}

// Palette 2: a bevelled stone block, white face, blue shadow.
PixelArt StoneBlock() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 3);
  art.Fill(0, 15, 15, 15, 1);
  art.Fill(15, 0, 15, 15, 1);
  art.Fill(1, 14, 14, 14, 2);
  art.Fill(14, 1, 14, 14, 2);
  art.Rows(4, 4, {"2", "12"});
  art.Rows(9, 8, {"22", " 1"});
  return art;
}

// Palette 2: a castle wall of large stones.
PixelArt CastleWall() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 3);
  art.Where([](int x, int y) {
    const int shift = (y / 8) % 2 ? 8 : 0;
    return y % 8 == 7 || (x + shift) % 16 == 0;
  }, 1);
  art.Where([](int x, int y) { return y % 8 == 6 && (x + 1) % 4 != 0; }, 2);
  return art;
}

// Palette 2: crenellations on top of a castle wall.
PixelArt Battlement() {
  PixelArt art = CastleWall();
  art.Fill(0, 0, 15, 7, 0);
  art.Fill(0, 1, 4, 7, 3);
  art.Fill(11, 1, 15, 7, 3);
  art.Fill(0, 0, 4, 0, 1);
  art.Fill(11, 0, 15, 0, 1);
  art.Fill(4, 0, 4, 7, 1);
  art.Fill(11, 0, 11, 7, 1);
  art.Fill(5, 7, 10, 7, 1);
  return art;
}

// Palette 2: a castle wall with an arched dark window.
PixelArt CastleWindow() {
  PixelArt art = CastleWall();
  art.Disc(8, 6.5, 3.5, 1);
  art.Fill(5, 6, 10, 13, 1);
  art.Fill(7, 3, 8, 13, 2);
  return art;
}

// Palette 2: a gate of two blocks' height with a portcullis.
PixelArt CastleGate() {
  PixelArt art(2, 4);
  for (int y = 0; y < 32; y += 16) {
    PixelArt wall = CastleWall();
    art.Where([&](int x, int py) { return py >= y && py < y + 16 && wall.At(x, py - y) == 3; }, 3);
    art.Where([&](int x, int py) { return py >= y && py < y + 16 && wall.At(x, py - y) == 1; }, 1);
    art.Where([&](int x, int py) { return py >= y && py < y + 16 && wall.At(x, py - y) == 2; }, 2);
  }
  art.Disc(8, 9, 6.5, 1);
  art.Fill(2, 9, 13, 31, 1);
  art.Where([](int x, int y) { return x >= 2 && x <= 13 && y >= 5 && (x % 4 == 1 || y % 5 == 0); },
            2);
  return art;
}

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
  flag.Where([](int x, int y) { return x >= 3 && y >= 3 && y <= 10 && x - 3 <= (y < 7 ? y - 3 : 10 - y) * 3; },
             2);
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

}  // namespace

void AddBuiltTiles(TileSheet& sheet) {
  AddGround(sheet);
  sheet.Add("slope_up", Slope(true));
  sheet.Add("slope_down", Slope(false));
  sheet.Add("bricks", Bricks());
  sheet.Add("stone", StoneBlock());
  sheet.Add("castle_wall", CastleWall());
  sheet.Add("battlement", Battlement());
  sheet.Add("castle_window", CastleWindow());
  sheet.Add("castle_gate", CastleGate());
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
}

}  // namespace kstv::demo
