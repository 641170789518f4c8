// SPDX-License-Identifier: GPL-3.0-or-later
// The peaks' background tiles, a snowy night. Comments name the background
// palette each picture is drawn for:
//   0 snow and ice (blue, pale blue, white)   1 pines (black, dark green, snow)
//   2 the aurora and the palace's glass (greens that shift)
//   3 wood and fire (dark brown, brown, flickering yellow)
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "tools/demo/DemoPeaks.h"
#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr double Pi = 3.14159265358979323846;

// Palette 0: packed snow, white with soft blue drifts in it. Wraps at the
// block's edges.
PixelArt SnowFace(int seed) {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 3);
  art.Where([&](int x, int y) { return Smooth(x, y, seed, 8) < 0.3; }, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && Smooth(x, y, seed + 1, 4) < 0.18; }, 2);
  return art;
}

// Icicles in the open space below a mass's lower rim.
void HangIcicles(PixelArt& art) {
  for (int x : {2, 6, 9, 13}) {
    int y = 15;
    while (y > 0 && art.At(x, y) == 0) --y;
    const int length = 2 + Noise(x, 0, 67) % 3;
    for (int i = 1; i <= length && y + i < 16; ++i) art.Set(x, y + i, i == length ? 3 : 2);
    if (y + 1 < 16) art.Set(x + 1, y + 1, 2);
  }
}

// Palette 0: snow filling the block but for its open sides; icicles hang
// where it is open below.
// The packed snow of the masses and slopes, made once.
const PixelArt& Snow() {
  static const PixelArt snow = SnowFace(61);
  return snow;
}

PixelArt SnowMass(int sides) {
  PixelArt art = CutSides(Snow(), sides, 3, 1);
  if (sides & Bottom) HangIcicles(art);
  return art;
}

// Palette 0: clear ice with streaks of light and dark cracks.
PixelArt IceFace(int seed) {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Where([&](int x, int y) { return (x + y) % 16 < 2 || ((x + y + 5) % 16 == 0 && Smooth(x, y, seed, 8) > 0.4); }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && Noise(x / 2, y, seed) < 16; }, 1);
  return art;
}

PixelArt IceMass(int sides) {
  PixelArt art = CutSides(IceFace(71), sides, 3, 1);
  if (sides & Bottom) HangIcicles(art);
  return art;
}

// front over back, where front is not empty: the palace's props before its
// far walls.
PixelArt Over(PixelArt back, const PixelArt& front) {
  back.Draw(front);
  return back;
}

// The far wall of the palace, as wide as a picture.
PixelArt FarWall(int widthTiles, int heightTiles) {
  PixelArt art(widthTiles, heightTiles);
  auto joint = [](int x, int y) {
    const int shift = (y / 8) % 2 ? 8 : 0;
    return y % 8 == 7 || (x + shift) % 16 == 15;
  };
  art.Where([&](int x, int y) { return !joint(x % 16, y % 16) && (y % 8 == 0 || joint((x + 15) % 16, y % 16)); }, 1);
  art.Where([&](int x, int y) { return !joint(x % 16, y % 16) && y % 8 == 6 && (x + y / 8) % 5 == 0; }, 1);
  return art;
}

// Palette 0: a few stars; the bright ones have short rays.
PixelArt Stars(int seed) {
  PixelArt art(2, 2);
  for (int i = 0; i < 4; ++i) {
    const int x = 1 + Noise(i, 0, seed) % 14, y = 1 + Noise(i, 1, seed) % 14;
    art.Set(x, y, i == 0 ? 3 : 2);
    if (i == 0) {
      art.Set(x - 1, y, 1);
      art.Set(x + 1, y, 1);
      art.Set(x, y - 1, 1);
      art.Set(x, y + 1, 1);
    }
  }
  return art;
}

// Palette 0: the full moon, its seas pale blue.
PixelArt Moon() {
  PixelArt art(2, 2);
  art.Disc(8, 8, 7, 3);
  art.Disc(6, 6, 2.2, 2);
  art.Disc(10.5, 9.5, 1.6, 2);
  art.Disc(7, 11.5, 1.2, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && (x + 0.5 - 8) * 0.7 + (y + 0.5 - 8) * 0.7 > 4.2; }, 2);
  return art;
}

// Palette 0: a peak far away, two blocks wide and two tall, snow on its
// upper slopes, the right faces in shadow.
PixelArt Mountain() {
  PixelArt art(4, 4);
  art.Where([](int x, int y) { return 2 * std::abs(2 * x - 31) <= 3 * y - 4; }, 1);
  art.Where([&](int x, int y) {
    return art.At(x, y) == 1 && y < 14 + static_cast<int>(3 * std::sin(x * 0.9)) && x <= 16 + y / 5;
  }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 1 && y < 12 + static_cast<int>(2 * std::sin(x * 0.7)); }, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 1 && y > 14 && (x * 2 + y) % 9 == 0 && y < 26; }, 2);
  return art;
}

// Palette 0: snow sloping up to the right (or down), the surface white.
PixelArt SnowSlope(bool up) {
  PixelArt art = Snow();
  auto surface = [up](int x) { return up ? 15 - x : x; };
  art.Where([&](int x, int y) { return y < surface(x); }, 0);
  art.Where([&](int x, int y) { return y == surface(x) || y == surface(x) + 1; }, 3);
  art.Where([&](int x, int y) { return y == surface(x) + 2; }, 2);
  return art;
}

// Palette 0: icicles hanging under a ledge, on the upper half of a block.
PixelArt Icicles() {
  PixelArt art(2, 1);
  for (int i = 0; i < 5; ++i) {
    const double cx = 1.5 + 3.2 * i;
    const int length = 4 + Noise(i, 0, 73) % 4;
    for (int y = 0; y < length; ++y) {
      const double half = 1.4 * (1.0 - static_cast<double>(y) / length) + 0.2;
      art.Span(y, cx, half, 2);
    }
  }
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && art.At(x - 1, y) == 1; }, 3);
  return art;
}

// Palette 0: spikes of ice standing on the lower half of a block.
PixelArt IceSpikes() {
  PixelArt art(2, 1);
  for (int i = 0; i < 4; ++i) {
    const double cx = 2 + 4 * i;
    const int height = 6 + (i % 2) * 2;
    for (int k = 0; k < height; ++k) {
      const double half = 1.8 * (1.0 - static_cast<double>(k) / height) + 0.2;
      art.Span(7 - k, cx, half, 2);
    }
  }
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && art.At(x - 1, y) == 1; }, 3);
  return art;
}

// Palette 0: a drift of snow on the lower half of a block.
PixelArt Snowdrift() {
  PixelArt art(2, 1);
  art.Where([](int x, int y) { const double dx = (x + 0.5 - 8) / 7.5; return y >= 3 + 5 * dx * dx; }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && y >= 6 && x > 9; }, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 3 && art.At(x, y - 1) == 0 && x > 11; }, 1);
  return art;
}

// Palette 0: the frozen lake, its glossy surface and the ice below.
void AddLake(TileSheet& sheet) {
  PixelArt top(2, 2), body(2, 2);
  top.Fill(0, 3, 15, 15, 2);
  top.Fill(0, 3, 15, 3, 3);
  top.Fill(0, 4, 15, 4, 1);
  top.Where([](int x, int y) { return y > 5 && (x + 2 * y) % 13 == 0; }, 3);
  top.Rows(3, 9, {"1", " 1", " 11", "   1"});
  body.Fill(0, 0, 15, 15, 1);
  body.Where([](int x, int y) { return (x + 2 * y) % 13 == 0; }, 2);
  body.Rows(9, 3, {"2", " 2"});
  sheet.Add("lake_top", top);
  sheet.Add("lake", body);
}

// Palette 0: the palace's bricks of ice, bevelled.
void AddBricks(TileSheet& sheet) {
  PixelArt bricks(2, 2);
  auto joint = [](int x, int y) {
    const int shift = (y / 8) % 2 ? 8 : 0;
    return y % 8 == 7 || (x + shift) % 16 == 15;
  };
  bricks.Where([&](int x, int y) { return !joint(x, y); }, 2);
  bricks.Where([&](int x, int y) { return joint(x, y); }, 1);
  bricks.Where([&](int x, int y) { return !joint(x, y) && (y % 8 == 0 || joint(x - 1, y)); }, 3);
  bricks.Where([&](int x, int y) { return bricks.At(x, y) == 2 && (x + y) % 11 == 0; }, 3);
  sheet.Add("ice_bricks", bricks);
}

// Palette 0: a column of ice before the palace's far wall: its capital,
// shaft and base.
void AddPillar(TileSheet& sheet) {
  PixelArt cap(2, 1), shaft(2, 1), base(2, 1);
  cap.Fill(0, 1, 15, 4, 2);
  cap.Fill(2, 5, 13, 7, 2);
  cap.Outline(2, 1, true);
  cap.Fill(1, 2, 14, 2, 3);
  shaft.Fill(3, 0, 12, 7, 2);
  shaft.Where([](int x, int) { return x == 3 || x == 12; }, 1);
  shaft.Where([](int x, int) { return x == 4 || x == 8; }, 3);
  base.Fill(2, 0, 13, 3, 2);
  base.Fill(0, 4, 15, 7, 2);
  base.Outline(2, 1, true);
  base.Fill(3, 1, 12, 1, 3);
  base.Fill(1, 5, 14, 5, 3);
  sheet.Add("pillar_cap", Over(FarWall(2, 1), cap));
  sheet.Add("pillar", Over(FarWall(2, 1), shaft));
  sheet.Add("pillar_base", Over(FarWall(2, 1), base));
}

// Palette 0: a snowflake of ice floating in the air, to be collected.
PixelArt Snowflake() {
  PixelArt art(2, 2);
  // The pixel at distance r from the centre in direction a, then t further in
  // direction b.
  auto set = [&](double r, double a, double t, double b, uint8_t v) {
    art.Set(static_cast<int>(std::lround(7.5 + r * std::cos(a) + t * std::cos(b))),
            static_cast<int>(std::lround(7.5 + r * std::sin(a) + t * std::sin(b))), v);
  };
  for (int arm = 0; arm < 6; ++arm) {
    const double a = Pi / 3 * arm + Pi / 2;
    for (double r = 0; r <= 6.5; r += 0.5) set(r, a, 0, 0, 3);
    for (const double side : {-0.8, 0.8})
      for (double t = 0.5; t <= 2; t += 0.5) set(4, a, t, a + side, 2);
  }
  return art;
}

// Palette 1: a pine heavy with snow, one block wide and two tall.
PixelArt SnowPine(int widthTiles, int heightTiles) {
  PixelArt art(widthTiles, heightTiles);
  const int h = art.Height(), trunk = 4, tiers = heightTiles + 1;
  const double cx = art.Width() / 2.0, widest = cx - 0.5;
  const double step = static_cast<double>(h - trunk - 1) / tiers;
  for (int t = 0; t < tiers; ++t) {
    const int top = 1 + static_cast<int>(t * step * 0.75);
    const int bottom = static_cast<int>(1 + (t + 1) * step);
    const double full = widest * (t + 1.5) / (tiers + 0.5);
    for (int y = top; y <= bottom; ++y) {
      const double half = 0.5 + (full - 0.5) * (y - top) / std::max(1, bottom - top);
      art.Span(y, cx, half, 2);
    }
  }
  art.Fill(static_cast<int>(cx) - 1, h - trunk, static_cast<int>(cx), h - 1, 1);
  art.Outline(2, 1);
  // Snow lies on the upper edge of every tier.
  art.Where([&](int x, int y) { return art.At(x, y) == 1 && art.At(x, y - 1) == 0 && y < h - trunk && art.At(x, y + 1) == 2; }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && art.At(x, y - 1) == 3 && Noise(x, y, 77) < 140; }, 3);
  return art;
}

// Palette 1: a small shrub with snow on it, on the lower half of a block.
PixelArt SnowShrub() {
  PixelArt art(2, 1);
  art.Disc(5, 6, 4, 2);
  art.Disc(10.5, 5.5, 4.5, 2);
  art.Fill(1, 6, 14, 7, 2);
  art.Outline(2, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 1 && art.At(x, y - 1) == 0 && y < 5; }, 3);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && art.At(x, y - 1) == 3; }, 3);
  return art;
}

// Palette 2: a curtain of the aurora, two blocks wide and two tall: a bright
// lower hem that waves, its rays rising from it and fading.
PixelArt Aurora(int seed) {
  PixelArt art(4, 4);
  for (int x = 0; x < 32; ++x) {
    const int hem = 22 + static_cast<int>(std::lround(4 * std::sin(2 * Pi * x / 32 + seed)));
    const int length = 8 + static_cast<int>(16 * Smooth(x % 16, 0, seed + x / 16, 4));
    for (int i = 0; i < length; ++i) {
      const int y = hem - i;
      if (y < 0) break;
      const double fade = static_cast<double>(i) / length;
      if (i < 2) art.Set(x, y, 3);
      else if (fade < 0.45 && (x % 3 != 1 || i < 4)) art.Set(x, y, 2);
      else if (x % 3 != 1 && (x + y) % 2 == 0 && Noise(x, y, seed) > 255 * fade - 60) art.Set(x, y, 1);
    }
    if (x % 4 == 0 && hem + 1 < 32) art.Set(x, hem + 1, 1);
  }
  return art;
}

// Palette 2: a tall window of the palace, its panes glowing with the aurora.
PixelArt PalaceWindow() {
  PixelArt art(2, 4);
  art.Where([](int x, int y) {
    const double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
    return x >= 2 && x <= 13 && y <= 29 && (y >= 8 || dx * dx + dy * dy <= 36);
  }, 2);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && ((x + y) % 6 == 0 || (x - y + 60) % 6 == 0); }, 1);
  art.Where([&](int x, int y) { return art.At(x, y) == 2 && y < 12 && (x + y) % 3 == 0; }, 3);
  art.Outline(2, 1);
  art.Fill(7, 2, 8, 29, 1);
  art.Fill(2, 17, 13, 17, 1);
  return art;
}

// Palette 2: the summit's beacon, a star of light on a pedestal, where the
// level ends.
PixelArt Beacon() {
  PixelArt art(2, 4);
  for (int ray = 0; ray < 8; ++ray) {
    const double a = Pi / 4 * ray;
    const double reach = ray % 2 ? 4.5 : 7.5;
    for (double r = 0; r <= reach; r += 0.5)
      art.Set(static_cast<int>(std::lround(7.5 + r * std::cos(a))), static_cast<int>(std::lround(9.5 + r * std::sin(a))), 2);
  }
  art.Disc(8, 10, 3, 3);
  art.Fill(4, 20, 11, 21, 1);
  art.Fill(6, 22, 9, 27, 1);
  art.Fill(3, 28, 12, 31, 1);
  art.Fill(5, 22, 5, 27, 2);
  art.Fill(4, 28, 4, 31, 2);
  art.Fill(5, 20, 10, 20, 2);
  return art;
}

// Palette 3: a wall of logs.
PixelArt LogWall(bool window) {
  PixelArt art(2, 2);
  for (int y = 0; y < 16; ++y) {
    const int r = y % 4;
    art.Fill(0, y, 15, y, r == 3 ? 1 : r == 0 ? 3 : 2);
  }
  art.Where([](int x, int y) { return y % 4 == 1 && (x * 5 + y) % 11 == 0; }, 1);
  if (window) {
    art.Fill(3, 3, 12, 12, 1);
    art.Fill(4, 4, 11, 11, 3);
    art.Fill(7, 4, 8, 11, 1);
    art.Fill(4, 7, 11, 8, 1);
    art.Fill(2, 13, 13, 13, 2);
  }
  return art;
}

// Palette 3: the cabin's door of planks, two blocks tall.
PixelArt CabinDoor() {
  PixelArt art(2, 4);
  art.Fill(1, 2, 14, 31, 1);
  art.Fill(2, 3, 13, 31, 2);
  art.Where([](int x, int y) { return y >= 3 && x >= 2 && x <= 13 && x % 4 == 1; }, 1);
  art.Fill(2, 8, 13, 8, 1);
  art.Fill(2, 24, 13, 24, 1);
  art.Rows(10, 17, {"33", "31"});
  art.Fill(0, 0, 15, 1, 1);
  return art;
}

// Palette 3: a campfire of crossed logs, its flames flickering.
PixelArt Campfire() {
  PixelArt art(2, 2);
  art.Rows(0, 0, {
      "................",
      ".......3........",
      "......33...3....",
      "......333..3....",
      ".....3333.33....",
      "....33233333....",
      "....32223323....",
      "...332222233....",
      "...322222223....",
      "...322212223....",
      "..33221112233...",
      "..1112222211....",
      ".122111111221...",
      "1221..22..1221..",
      "111.12222.1111..",
      "...1111111......"});
  return art;
}

// Palette 3: a signpost pointing up the mountain.
PixelArt Signpost() {
  PixelArt art(2, 2);
  art.Rows(0, 1, {
      "..11111111111...",
      ".1222222222221..",
      ".12111211112221.",
      ".122222222222221",
      ".1211121112221..",
      ".122222222221...",
      "..11111111111...",
      "......1221......",
      "......1221......",
      "......1221......",
      "......1221......",
      "......1221......",
      "......1221......",
      ".....112211....."});
  return art;
}

// Palette 3: a wooden ladder.
PixelArt WoodLadder() {
  PixelArt art(2, 1);
  art.Fill(2, 0, 3, 7, 2);
  art.Fill(12, 0, 13, 7, 2);
  art.Fill(1, 0, 1, 7, 1);
  art.Fill(14, 0, 14, 7, 1);
  art.Fill(4, 2, 11, 3, 2);
  art.Fill(4, 2, 11, 2, 3);
  art.Fill(4, 4, 11, 4, 1);
  return art;
}

// Palette 3: a rope bridge level with the ground, its ropes knotted below.
PixelArt RopeBridge() {
  PixelArt art(2, 2);
  art.Fill(0, 1, 15, 4, 2);
  art.Fill(0, 1, 15, 1, 3);
  art.Where([](int x, int y) { return y >= 1 && y <= 4 && x % 5 == 4; }, 1);
  art.Fill(0, 5, 15, 5, 1);
  art.Where([](int x, int y) { return y >= 6 && y <= 9 && (x == 2 || x == 13); }, 1);
  art.Where([](int x, int y) { return y == 9 && x >= 2 && x <= 13 && x % 2 == 0; }, 1);
  art.Rows(1, 10, {"121", ".1"});
  art.Rows(12, 10, {"121", ".1"});
  return art;
}

// Palette 3: a crate of provisions with a gold star that flickers until it
// is opened.
PixelArt SupplyBox(bool used) {
  PixelArt art(2, 2);
  art.Fill(0, 0, 15, 15, 2);
  art.Outline(2, 1, true);
  art.Fill(1, 1, 14, 1, 3);
  art.Fill(1, 1, 1, 14, 3);
  art.Fill(1, 7, 14, 8, 1);
  art.Fill(7, 1, 8, 14, 1);
  if (used) return art;
  art.Rows(4, 3, {
      "...33...",
      "...33...",
      "33333333",
      ".333333.",
      "..3333..",
      ".333333.",
      "333..333",
      "33....33"});
  return art;
}

// Palette 3: a torch on the palace wall.
PixelArt Torch() {
  PixelArt art(1, 2);
  art.Rows(0, 0, {
      "...3....",
      "..33....",
      "..333.3.",
      ".33233..",
      ".32223..",
      ".32223..",
      "..323...",
      ".11111..",
      "..121...",
      "..121...",
      "...1....",
      "..111...",
      ".1...1..",
      "........",
      "........",
      "........"});
  return art;
}

// Palette 3: a banner of the palace with a snowflake woven in it.
PixelArt PalaceBanner() {
  PixelArt art(2, 2);
  art.Fill(1, 0, 14, 1, 1);
  art.Fill(3, 2, 12, 15, 2);
  art.Where([](int x, int y) { return y >= 11 && x >= 3 && x <= 12 && std::abs(x - 7.5) < y - 10; }, 0);
  art.Outline(2, 1);
  art.Rows(5, 3, {"..3..", "3.3.3", ".333.", "33333", ".333.", "3.3.3", "..3.."});
  return art;
}

}  // namespace

TileSheet MakePeaksTiles() {
  TileSheet sheet(256);
  sheet.Add("night", PixelArt(1, 1));
  PeaksMasses().AddPictures(sheet, [](const MassMaterial& material, int sides) {
    return std::string_view(material.Picture) == "ice" ? IceMass(sides) : SnowMass(sides);
  });
  sheet.Add("stars", Stars(81));
  sheet.Add("stars_b", Stars(83));
  sheet.Add("moon", Moon());
  sheet.Add("mountain", Mountain());
  sheet.Add("slope_up", SnowSlope(true));
  sheet.Add("slope_down", SnowSlope(false));
  sheet.Add("icicles", Icicles());
  sheet.Add("ice_spikes", IceSpikes());
  // Inside the palace its far wall shows behind the props.
  sheet.Add("palace_wall", FarWall(2, 2));
  sheet.Add("icicles_in", Over(FarWall(2, 1), Icicles()));
  sheet.Add("ice_spikes_in", Over(FarWall(2, 1), IceSpikes()));
  sheet.Add("snowdrift", Snowdrift());
  AddLake(sheet);
  AddBricks(sheet);
  AddPillar(sheet);
  sheet.Add("snowflake", Snowflake());
  sheet.Add("pine", SnowPine(2, 4));
  sheet.Add("pine_small", SnowPine(2, 2));
  sheet.Add("shrub", SnowShrub());
  sheet.Add("aurora", Aurora(1));
  sheet.Add("window", PalaceWindow());
  sheet.Add("beacon", Beacon());
  sheet.Add("log_wall", LogWall(false));
  sheet.Add("log_window", LogWall(true));
  sheet.Add("cabin_door", CabinDoor());
  sheet.Add("campfire", Campfire());
  sheet.Add("signpost", Signpost());
  sheet.Add("ladder", WoodLadder());
  sheet.Add("rope_bridge", RopeBridge());
  sheet.Add("supply_box", SupplyBox(false));
  sheet.Add("supply_box_used", SupplyBox(true));
  sheet.Add("torch", Torch());
  sheet.Add("banner", PalaceBanner());
  AddFontTiles(sheet);
  for (int seed = 0; sheet.Count() < sheet.Capacity(); ++seed)
    sheet.Add("snow_tile_" + std::to_string(seed), SnowFace(300 + 5 * seed).Part(0, 0, 1, 1));
  return sheet;
}

// clang-format on
}  // namespace kstv::demo
