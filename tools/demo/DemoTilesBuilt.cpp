// SPDX-License-Identifier: GPL-3.0-or-later
// Built pictures of the background tiles: ground, slopes, bricks, stone, castle.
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
      art.Where(
          [&](int x, int y) {
            const int inset = rounded && y < 3 ? 3 - y : 1 + (y / 3) % 2;
            return side == 0 ? x < inset : x > 7 - inset;
          },
          0);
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
  art.Where(
      [](int x, int y) {
        const int shift = (y / 4) % 2 ? 4 : 0;
        return y % 4 == 3 || (x + shift) % 8 == 7;
      },
      1);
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
  art.Where(
      [](int x, int y) {
        const int shift = (y / 8) % 2 ? 8 : 0;
        return y % 8 == 7 || (x + shift) % 16 == 0;
      },
      1);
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
}

}  // namespace kstv::demo
