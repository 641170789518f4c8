// SPDX-License-Identifier: GPL-3.0-or-later
// The caves' background tiles. Comments name the background palette each
// picture is drawn for:
//   0 rock (black seams, dark stone, lit rims)   1 crystal (deep, teal, glinting pale)
//   2 timber and lamps (dark brown, brown, flickering cream)
//   3 lava (dark red, red, glowing yellow)
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "tools/demo/DemoCave.h"
#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr double Pi = 3.14159265358979323846;

// Distance along one axis of a block that wraps at its edges, so that the
// stones of blocks side by side join.
double Wrapped(double d, double size) {
  d = std::fabs(d);
  return std::min(d, size - d);
}

// Palette 0: a face of stones, cells around scattered seeds with dark seams
// between them and their upper left rims lit. Wraps at the block's edges.
PixelArt RockFace(int seed) {
  constexpr int Stones = 6;
  double sx[Stones], sy[Stones];
  for (int i = 0; i < Stones; ++i) {
    sx[i] = Noise(i, 0, seed) / 16.0;
    sy[i] = Noise(i, 1, seed) / 16.0;
  }
  PixelArt art(2, 2);
  std::vector<int> cell(256);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double d1 = 99, d2 = 99;
      int nearest = 0;
      for (int i = 0; i < Stones; ++i) {
        const double dx = Wrapped(x + 0.5 - sx[i], 16), dy = Wrapped(y + 0.5 - sy[i], 16) * 1.3;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < d1) { d2 = d1; d1 = d; nearest = i; } else if (d < d2) { d2 = d; }
      }
      cell[static_cast<size_t>(16 * y + x)] = nearest;
      art.Set(x, y, d2 - d1 < 1.1 ? 1 : 2);
    }
  auto seam = [&](int x, int y) { return art.At((x + 16) % 16, (y + 16) % 16) == 1; };
  const PixelArt seams = art;
  art.Where([&](int x, int y) {
    return seams.At(x, y) == 2 && (seam(x - 1, y) || seam(x, y - 1)) && !seam(x + 1, y);
  }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x, y, seed + 7) < 14; }, 1);
  return art;
}

// Palette 0: rock filling the block but for its open sides, the rims of which
// are lit from above (a floor) or shaded (below and at the sides).
PixelArt RockMass(int sides, int seed) { return CutSides(RockFace(seed), sides, 3, 1); }

// A cone of stone, drawn into art from (cx, base) to its tip; up points it up.
void Cone(PixelArt& art, double cx, int base, int length, double width, bool up) {
  PixelArt cone(art.Width() / 8, art.Height() / 8);
  for (int i = 0; i < length; ++i) {
    const int y = up ? base - i : base + i;
    const double half = width / 2 * (1.0 - static_cast<double>(i) / length) + 0.3;
    cone.Span(y, cx, half, 2);
  }
  cone.Outline(2, 1);
  cone.Where([&](int x, int y) { return cone.At(x, y) == 2 && x + 0.5 < cx - 0.5 && cone.At(x - 1, y) != 0; }, 3);
  art.Draw(cone);
}

// Palette 0: a stalactite of two blocks' height hanging from a ceiling face,
// or a stalagmite standing on a floor face.
PixelArt Dripstone(bool hanging) {
  PixelArt art(2, 4);
  const PixelArt rock = RockMass(hanging ? Bottom : Top, 17);
  const int rockTop = hanging ? 0 : 16;
  art.Draw(rock, 0, rockTop);
  if (hanging) {
    Cone(art, 8, 11, 19, 10, false);
    Cone(art, 13, 12, 8, 4, false);
  } else {
    Cone(art, 7.5, 20, 17, 10, true);
    Cone(art, 2.5, 19, 7, 4, true);
  }
  return art;
}

// Palette 0: sharp points of rock on the lower half of a block.
PixelArt RockSpikes() {
  PixelArt art(2, 1);
  for (int i = 0; i < 4; ++i) Cone(art, 2 + 4 * i, 7, 6 + (i % 2) * 2, 4, true);
  art.Fill(0, 7, 15, 7, 1);
  return art;
}

// Palette 0: rock split by cracks, that a blow breaks.
PixelArt CrackedRock() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Outline(2, 1, true);
  art.Fill(1, 1, 14, 1, 3);
  art.Fill(1, 1, 1, 14, 3);
  art.Rows(3, 2, {
      "...1",
      "...1",
      "..11",
      "..1..11",
      ".1..1..1",
      ".1.1....1",
      "1...1....",
      "....1..1",
      "...1..1",
      "..1...1",
      "..1....1",
      "........1"});
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x, y, 61) < 16; }, 1);
  return art;
}

// Palette 0: loose stones on the lower half of a block.
PixelArt Rubble() {
  PixelArt art(2, 1);
  art.Disc(3.5, 6, 3, 2);
  art.Disc(9, 6.5, 2.5, 2);
  art.Disc(13, 6, 2.5, 2);
  art.Disc(6.5, 4.5, 2, 2);
  art.Fill(0, 7, 15, 7, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && art.At(x, y - 1) == 1 && art.At(x - 1, y) != 0; }, 3);
  return art;
}

// Palette 1: hexagonal crystals growing from (x, base), tilted, pointed;
// each one outlined so that crossing ones stay apart.
struct Prism {
  double X;
  int Base, Height;
  double Width, Tilt;
};

void AddPrisms(PixelArt& art, std::initializer_list<Prism> prisms, bool down) {
  for (const Prism& p : prisms) {
    PixelArt one(art.Width() / 8, art.Height() / 8);
    auto centre = [&](int y) { return p.X + p.Tilt * (down ? y - p.Base : p.Base - y); };
    for (int i = 0; i < p.Height; ++i) {
      const int y = down ? p.Base + i : p.Base - i;
      const double tip = p.Width / 2 + 1;
      const double half = i > p.Height - tip ? (p.Height - i) * p.Width / 2 / tip : p.Width / 2;
      one.Span(y, centre(y), half, 2);
    }
    one.Outline(2, 1);
    // The left face is lit, a glint runs up its edge.
    one.Where([&](int x, int y) { return one.At(x, y) == 2 && x + 0.5 < centre(y) - 0.2; }, 3);
    one.Where([&](int x, int y) { return one.At(x, y) == 3 && std::fabs(x + 1.5 - centre(y)) < 0.6 && (y + p.Base) % 5 == 0; }, 2);
    art.Draw(one);
  }
}

PixelArt CrystalsTall() {
  PixelArt art(2, 4);
  AddPrisms(art, {{3.5, 31, 15, 4, -0.25}, {12.5, 31, 12, 4, 0.3}, {8, 31, 27, 6, 0.02},
                  {5.5, 31, 7, 3, -0.5}}, false);
  return art;
}

PixelArt CrystalsSmall() {
  PixelArt art(2, 2);
  AddPrisms(art, {{4, 15, 8, 4, -0.3}, {11, 15, 11, 5, 0.15}, {7.5, 15, 5, 3, 0}}, false);
  return art;
}

PixelArt CrystalsHanging() {
  PixelArt art(2, 2);
  AddPrisms(art, {{5, 0, 12, 5, 0.12}, {11.5, 0, 8, 4, -0.2}, {2, 0, 5, 3, 0.3}}, true);
  return art;
}

// Palette 1: still water of an underground pool, its surface and the depth.
void AddPool(TileSheet& sheet) {
  PixelArt top(2, 2), body(2, 2);
  for (int x = 0; x < 16; ++x) {
    const int level = 5 + (x % 8 == 3 || x % 8 == 4 ? 1 : 0);
    top.Fill(x, level, x, 15, 1);
    top.Fill(x, level, x, level + 2, 2);
    top.Set(x, level, 3);
  }
  top.Rows(2, 9, {"222", "", "      22"});
  top.Rows(9, 12, {"2222", "", "  22"});
  top.Rows(12, 7, {"3"});
  body.Fill(0, 0, 15, 15, 1);
  body.Rows(1, 2, {"22", "", "", "        222", "", "", "   2", "", "", "          22", "", "", "  222"});
  body.Rows(13, 6, {"3"});
  sheet.Add("pool_top", top);
  sheet.Add("pool", body);
}

// Palette 1: drops falling from the ceiling.
PixelArt Drips() {
  PixelArt art(1, 2);
  art.Rows(3, 0, {"1", "2", "2", ".", ".", "1", "3", ".", ".", ".", "2", "131", "232", ".2"});
  return art;
}

// Palette 1: a cut gem floating in the air.
PixelArt Gem() {
  PixelArt art(2, 2);
  art.Rows(2, 3, {
      "...11111111",
      "..133313221.",
      ".13333132221",
      "111111111111",
      ".1332212221",
      "..13221221",
      "...132121",
      "....1221",
      ".....11"});
  return art;
}

// Palette 1: a block set with crystal; the gem in it flashes until it is
// taken.
PixelArt GemBlock(bool used) {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Fill(0, 0, 15, 0, 3);
  art.Fill(0, 0, 0, 15, 3);
  art.Fill(0, 15, 15, 15, 1);
  art.Fill(15, 0, 15, 15, 1);
  art.Fill(1, 14, 14, 14, 1);
  for (int x : {2, 13})
    for (int y : {2, 12}) art.Set(x, y, 1);
  if (used) {
    art.Where([](int x, int y) { return x > 2 && x < 13 && y > 2 && y < 13 && (x * 3 + y) % 7 == 0; }, 1);
    return art;
  }
  art.Rows(3, 3, {
      "..111111..",
      ".13331221.",
      "1333312221",
      "1111111111",
      ".13332221.",
      "..133221..",
      "...1321...",
      "....11...."});
  return art;
}

// Palette 1: two glowing mushrooms on the floor.
PixelArt Mushrooms() {
  PixelArt art(2, 2);
  art.Fill(4, 8, 5, 15, 2);
  art.Fill(11, 11, 12, 15, 2);
  art.Where([](int x, int y) { return y <= 8 && y >= 3 && std::fabs(x + 0.5 - 5) <= (y - 2) * 0.9 + 0.5; }, 3);
  art.Where([](int x, int y) { return y <= 11 && y >= 8 && std::fabs(x + 0.5 - 12) <= (y - 7) * 0.9 + 0.2; }, 3);
  art.Outline(3, 1);
  art.Outline(2, 1);
  art.Rows(3, 6, {"2", "", "   2"});
  art.Rows(11, 9, {"2"});
  return art;
}

// Palette 1: the way out, an arch of crystals around a glowing passage, two
// blocks wide and three tall.
PixelArt CrystalGate() {
  PixelArt art(4, 6);
  auto inside = [](int x, int y, double r) {
    const double dx = x + 0.5 - 16, dy = y + 0.5 - 20;
    return y >= 20 ? std::fabs(dx) < r : dx * dx + dy * dy < r * r;
  };
  art.Where([&](int x, int y) { return inside(x, y, 10); }, 1);
  art.Where([&](int x, int y) { return inside(x, y, 9); }, 2);
  art.Where([&](int x, int y) { return inside(x, y, 7); }, 3);
  art.Where([&](int x, int y) { return inside(x, y, 5) && (y + std::abs(x - 16) / 2) % 4 == 0; }, 2);
  AddPrisms(art, {{4, 47, 40, 5, 0.04}, {28, 47, 40, 5, -0.04}, {8.5, 47, 22, 4, -0.12},
                  {23.5, 47, 20, 4, 0.12}, {1.5, 47, 14, 3, -0.2}, {30.5, 47, 12, 3, 0.2},
                  {16, 11, 11, 6, 0}, {11, 12, 8, 4, -0.35}, {21, 12, 8, 4, 0.35}}, false);
  return art;
}

// Palette 2: a timber of the mine's supports, across the top of a block.
PixelArt Beam() {
  PixelArt art(2, 1);
  art.Fill(0, 0, 15, 5, 2);
  art.Fill(0, 0, 15, 0, 3);
  art.Fill(0, 5, 15, 5, 1);
  art.Rows(1, 2, {"..11111....111", "      1111"});
  art.Rows(3, 1, {"3", "1"});
  art.Rows(12, 1, {"3", "1"});
  return art;
}

// Palette 2: a post of the supports, one tile wide.
PixelArt Post() {
  PixelArt art(1, 1);
  art.Fill(1, 0, 6, 7, 2);
  art.Fill(1, 0, 1, 7, 3);
  art.Fill(6, 0, 6, 7, 1);
  art.Rows(3, 1, {"1", "1", "", "", " 1", " 1", " 1"});
  return art;
}

// Palette 2: the corner where a post meets the timber, with a brace.
PixelArt Frame(bool left) {
  PixelArt art(2, 2);
  const PixelArt beam = Beam(), post = Post();
  const int px = left ? 0 : 8;  // the post's tile column
  for (uint8_t v : {1, 2, 3}) {
    art.Where([&](int x, int y) { return y < 8 && beam.At(x, y) == v; }, v);
    art.Where([&](int x, int y) { return y >= 6 && x >= px && x < px + 8 && post.At(x - px, y % 8) == v; }, v);
  }
  for (int i = 0; i < 5; ++i) {
    const int x = left ? 7 + i : 8 - i;
    art.Set(x, 10 - i, 2);
    art.Set(x, 11 - i, 2);
    art.Set(x, 12 - i, 1);
  }
  return art;
}

// Palette 2: a rail track on sleepers, on the lower half of a block.
void Rail(PixelArt& art, int top) {
  for (int x = 0; x < art.Width(); ++x) {
    if (x % 8 >= 1 && x % 8 <= 5) {
      art.Fill(x, top + 4, x, top + 6, 2);
      art.Set(x, top + 7, 1);
    }
    art.Set(x, top + 2, 3);
    art.Set(x, top + 3, 1);
  }
}

// Palette 2: a post standing among the rails.
PixelArt PostOnTrack() {
  PixelArt art(1, 1);
  Rail(art, 0);
  art.Draw(Post());
  return art;
}

PixelArt Track() {
  PixelArt art(2, 1);
  Rail(art, 0);
  return art;
}

// Palette 2: a mine cart heaped with ore, on its rails; two blocks wide.
PixelArt Cart() {
  PixelArt art(4, 2);
  Rail(art, 8);
  art.Where([](int x, int y) { return y >= 3 && y <= 11 && x >= 3 + (y - 3) / 4 && x <= 28 - (y - 3) / 4; }, 2);
  art.Outline(2, 1);
  art.Fill(3, 3, 28, 3, 3);
  art.Where([](int x, int y) { return y > 4 && y < 11 && (x == 10 || x == 21); }, 1);
  for (double cx : {7.5, 12.0, 16.5, 21.0, 25.0})
    art.Disc(cx, 3.5 - Noise(static_cast<int>(cx), 0, 71) % 2, 3, 3);
  art.Where([&](int x, int y) { return y < 3 && art.At(x, y) == 3 && Noise(x, y, 72) < 70; }, 2);
  for (double wx : {8.5, 23.5}) {
    art.Disc(wx, 12.5, 3, 1);
    art.Disc(wx, 12.5, 1.2, 3);
  }
  return art;
}

// Palette 2: a miner's lamp hanging on a hook; its flame flickers.
PixelArt Lantern() {
  PixelArt art(1, 2);
  art.Rows(0, 0, {
      "...1....",
      "...1....",
      "...1....",
      "..111...",
      ".1...1..",
      ".11111..",
      ".12321..",
      ".13331..",
      ".13331..",
      ".12321..",
      ".11111..",
      "..111...",
      "........"});
  return art;
}

// Palette 2: a rope ladder, its rungs of wood.
PixelArt RopeLadder() {
  PixelArt art(2, 1);
  for (int y = 0; y < 8; ++y) {
    art.Set(2 + (y / 2) % 2, y, 1);
    art.Set(12 + (y / 2) % 2, y, 1);
  }
  art.Fill(3, 2, 12, 2, 3);
  art.Fill(3, 3, 12, 3, 2);
  art.Fill(3, 4, 12, 4, 1);
  return art;
}

// Palette 2: a bridge of planks level with the floor, slung on ropes.
PixelArt PlankBridge() {
  PixelArt art(2, 2);
  art.Fill(0, 1, 15, 4, 2);
  art.Fill(0, 1, 15, 1, 3);
  art.Where([](int x, int y) { return y >= 1 && y <= 4 && x % 4 == 3; }, 1);
  art.Fill(0, 5, 15, 5, 1);
  art.Where([](int x, int y) { return y == 7 + (x > 7 ? 15 - x : x) / 3; }, 1);
  art.Where([](int x, int y) { return y > 5 && y < 7 + (x > 7 ? 15 - x : x) / 3 && x % 8 == 1; }, 1);
  return art;
}

// Palette 2: a barrel standing on the floor.
PixelArt Barrel() {
  PixelArt art(2, 2);
  art.Where([](int x, int y) {
    const double half = 5.5 + 1.2 * std::sin(Pi * (y + 0.5) / 14);
    return y >= 2 && std::fabs(x + 0.5 - 8) <= half;
  }, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && (y == 5 || y == 12); }, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && (x == 5 || x == 6) && y != 5 && y != 12; }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && (x == 9) && Noise(x, y, 81) < 90; }, 1);
  return art;
}

// Palette 2: a treasure chest, banded, its lock shining.
PixelArt Chest() {
  PixelArt art(2, 2);
  art.Fill(1, 5, 14, 15, 2);
  art.Where([](int x, int y) { return y >= 2 && y < 5 && x >= 1 + (4 - y) && x <= 14 - (4 - y); }, 2);
  art.Outline(2, 1);
  art.Fill(1, 7, 14, 7, 1);
  art.Fill(3, 2, 3, 15, 1);
  art.Fill(12, 2, 12, 15, 1);
  art.Rows(6, 6, {"3333", "3113", "3333", ".33."});
  art.Fill(2, 3, 2, 6, 3);
  return art;
}

// Palette 2: bones of an unlucky miner, on the lower half of a block.
PixelArt Bones() {
  PixelArt art(2, 1);
  art.Rows(0, 0, {
      "..111...........",
      ".13331..........",
      "1313131.....11..",
      "1333331....1331.",
      ".13131..111331..",
      "..1.1..133311...",
      "1331..1331.111..",
      ".1111111111.1331"});
  return art;
}

// Palette 2: a miners' sign with crossed picks.
PixelArt MineSign() {
  PixelArt art(2, 2);
  art.Fill(1, 1, 14, 9, 2);
  art.Outline(2, 1);
  art.Fill(2, 2, 13, 2, 3);
  for (int i = 0; i < 7; ++i) {
    art.Set(4 + i, 3 + i * 5 / 6, 1);
    art.Set(11 - i, 3 + i * 5 / 6, 1);
  }
  art.Rows(3, 3, {"333", ".3"});
  art.Rows(10, 3, {"333", " 3"});
  art.Fill(7, 10, 8, 15, 2);
  art.Fill(6, 10, 6, 15, 1);
  art.Fill(9, 10, 9, 15, 1);
  return art;
}

// Palette 3: glowing lava: red, its hot streams bright, a dark crust here and
// there.
void LavaSwirls(PixelArt& art, int from, int seed) {
  art.Where([&](int x, int y) { return y >= from && Smooth(x, y, seed, 4) > 0.55; }, 3);
  art.Where([&](int x, int y) { return y >= from && Smooth(x, y, seed, 4) < 0.2; }, 1);
}

// Palette 3: the surface of a lava pool, bubbling, and the lava below it.
void AddLava(TileSheet& sheet) {
  PixelArt top(2, 2), body(2, 2);
  for (int x = 0; x < 16; ++x) {
    const int crest = 5 + static_cast<int>(std::lround(1.2 * std::sin(2 * Pi * x / 8.0)));
    top.Fill(x, crest, x, 15, 2);
    top.Set(x, crest, 3);
  }
  LavaSwirls(top, 8, 1);
  top.Disc(4.5, 3.5, 1.6, 3);
  top.Outline(3, 2);
  top.Rows(11, 2, {"3"});
  body.Fill(0, 0, 15, 15, 2);
  LavaSwirls(body, 0, 1);
  sheet.Add("lava_top", top);
  sheet.Add("lava", body);
}

// Palette 3: lava pouring down in streaks.
PixelArt LavaFall() {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  for (int x = 1; x < 15; ++x) {
    const int phase = Noise(x, 0, 95) % 16;
    art.Where([&](int px, int y) { return px == x && (y + phase) % 16 < 7; }, x % 4 == 2 ? 1 : 3);
  }
  art.Fill(0, 0, 0, 15, 1);
  art.Fill(15, 0, 15, 15, 1);
  return art;
}

// The rock's shapes a colour darker: seams open, stones in colour 1, rims in
// colour 2, so that colour 3 is left for a glow.
PixelArt Darker(const PixelArt& rock) {
  PixelArt art = rock;
  for (uint8_t v : {1, 2, 3}) art.Where([&](int x, int y) { return rock.At(x, y) == v; }, v - 1);
  return art;
}

// Palette 3: dark stone of the depths, its rims glowing with the heat and a
// few seams aglow.
PixelArt HotRock(int sides) {
  const PixelArt rock = RockMass(sides, 29);
  PixelArt art = Darker(rock);
  art.Where([&](int x, int y) { return rock.At(x, y) == 1 && Noise(x / 2, y / 2, 96) < 50; }, 3);
  return art;
}

// Palette 1: stone of the grotto, deep crystal with dark seams and bright
// rims.
PixelArt CrystalRock(int sides) {
  const PixelArt rock = RockMass(sides, 17);
  PixelArt art = Darker(rock);
  art.Where([&](int x, int y) { return rock.At(x, y) == 1 && rock.At(x, y - 1) == 0; }, 2);
  return art;
}

// Colour 1: the far wall of the cave, faint cracks in the dark. Shown in the
// palette of each part of the cave.
PixelArt BackWall(int seed) {
  PixelArt art(2, 2);
  const PixelArt face = RockFace(seed);
  art.Where([&](int x, int y) {
    const double edge = std::min({x + 0.5, 15.5 - x, y + 0.5, 15.5 - y});
    return face.At(x, y) == 1 && Noise(x / 3, y / 3, seed + 3) < 40 + 30 * edge;
  }, 1);
  return art;
}

// Palette 3: a stone bowl of fire.
PixelArt Brazier() {
  PixelArt art(2, 2);
  art.Rows(0, 0, {
      "......2.........",
      ".....23...2.....",
      "....232..23.....",
      "....2332.232....",
      "...23332.2332...",
      "...233332333 2..",
      "..2333333333322.",
      "..2333333333332.",
      "1111111111111111",
      ".12222222222221.",
      "..122222222221..",
      "...1122222211...",
      ".....122221.....",
      ".....122221.....",
      "....12222221....",
      "...1111111111..."});
  return art;
}

// Palette 3: sparks rising from the lava.
PixelArt Embers() {
  PixelArt art(2, 2);
  art.Rows(0, 0, {"", "   3", "", "           2", "", "      2", "", "", "  2", "           3", "",
                  "", "       3", "", "", "   2"});
  return art;
}

}  // namespace

TileSheet MakeCaveTiles() {
  TileSheet sheet(256);
  sheet.Add("dark", PixelArt(1, 1));
  CaveMasses().AddPictures(sheet, [](const MassMaterial& material, int sides) {
    const std::string_view picture = material.Picture;
    return picture == "hot_rock"       ? HotRock(sides)
           : picture == "crystal_rock" ? CrystalRock(sides)
                                       : RockMass(sides, 17);
  });
  sheet.Add("stalactite", Dripstone(true));
  sheet.Add("stalagmite", Dripstone(false));
  sheet.Add("rock_spikes", RockSpikes());
  sheet.Add("cracked_rock", CrackedRock());
  sheet.Add("rubble", Rubble());
  sheet.Add("crystals_tall", CrystalsTall());
  sheet.Add("crystals_small", CrystalsSmall());
  sheet.Add("crystals_hanging", CrystalsHanging());
  AddPool(sheet);
  sheet.Add("drips", Drips());
  sheet.Add("gem", Gem());
  sheet.Add("gem_block", GemBlock(false));
  sheet.Add("gem_block_used", GemBlock(true));
  sheet.Add("mushrooms", Mushrooms());
  sheet.Add("crystal_gate", CrystalGate());
  sheet.Add("beam", Beam());
  sheet.Add("post", Post());
  sheet.Add("frame_left", Frame(true));
  sheet.Add("frame_right", Frame(false));
  sheet.Add("track", Track());
  sheet.Add("post_on_track", PostOnTrack());
  sheet.Add("cart", Cart());
  sheet.Add("lantern", Lantern());
  sheet.Add("rope_ladder", RopeLadder());
  sheet.Add("plank_bridge", PlankBridge());
  sheet.Add("barrel", Barrel());
  sheet.Add("chest", Chest());
  sheet.Add("bones", Bones());
  sheet.Add("mine_sign", MineSign());
  AddLava(sheet);
  sheet.Add("lava_fall", LavaFall());
  sheet.Add("brazier", Brazier());
  sheet.Add("embers", Embers());
  sheet.Add("back_wall", BackWall(41));
  sheet.Add("back_wall_b", BackWall(43));
  AddFontTiles(sheet);
  for (int seed = 0; sheet.Count() < sheet.Capacity(); ++seed)
    sheet.Add("stone_" + std::to_string(seed), RockFace(200 + 7 * seed).Part(0, 0, 1, 1));
  return sheet;
}

// clang-format on
}  // namespace kstv::demo
