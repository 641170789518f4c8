// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/Errors.h"
#include "game/GameLevel.h"
#include "render/KVR_Render.h"
#include "tests/support/LevelOn.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

using test::BareSurface;

// Checks the drawing and erasing of 8 x 8 tile patterns on a surface's byte buffer. Small cases
// compare the buffer with hand-written grids, and a final sweep compares it with a slow
// pixel-by-pixel reference over many places, scales and flips. Tiles write all their pixels, while
// sprites skip value 0 and erasing copies the same pixels back from a clean surface. This fill
// value shows which bytes a call left alone.
constexpr uint8_t Background = 0xEE;

using Bytes = std::array<uint8_t, 16>;

// Rows 0, 1, 3 and 7 set: "1......2", "33333333", "...3....", "22......".
Bytes TestPattern() {
  Bytes p{};
  // Byte i holds the low bits of row i and byte 8 + i the high bits, with bit 7 leftmost. So 0x80
  // in the low byte gives 1 in column 0, and 0x01 in the high byte gives 2 in column 7.
  p[0] = 0x80, p[8] = 0x01;
  p[1] = 0xFF, p[9] = 0xFF;
  p[3] = 0x10, p[11] = 0x10;
  p[15] = 0xC0;
  return p;
}

using Grid = std::vector<std::string>;  // '.' = value 0

// Repeats each character and then each row scale times, so one pattern pixel becomes a square
// block.
Grid Scaled(const Grid& g, int scale) {
  Grid out;
  for (const std::string& row : g) {
    std::string wide;
    for (char c : row) wide.append(scale, c);
    for (int k = 0; k < scale; ++k) out.push_back(wide);
  }
  return out;
}

// The buffer (rows of w) with grid drawn at (x, y) in palette 5: digits are
// 20 + value; '.' is 20 for a tile and the background for a sprite.
SurfacePixels Expected(const Grid& grid, int w, int rows, int x, int y, bool opaque) {
  SurfacePixels out(static_cast<size_t>(w) * rows, Background);
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c) {
      const char ch = grid[r][c];
      if (ch == '.' && !opaque) continue;
      // Palette 5 starts at 4 * 5 = 20, so digit 3 becomes 23. Nothing is clipped here: the grid
      // must fit inside the buffer at (x, y).
      out[(y + r) * w + x + c] = static_cast<uint8_t>(20 + (ch == '.' ? 0 : ch - '0'));
    }
  return out;
}

TEST(DrawTileAndSprite, DecodesPatternsWithFlipsScaleAndTransparency) {
  const Grid upright = {"1......2", "33333333", "........", "...3....",
                        "........", "........", "........", "22......"};
  const Grid mirrored = {"2......1", "33333333", "........", "....3...",
                         "........", "........", "........", "......22"};
  const Grid upsideDown = {"22......", "........", "........", "........",
                           "...3....", "........", "33333333", "1......2"};
  const Grid both = {"......22", "........", "........", "........",
                     "....3...", "........", "33333333", "2......1"};
  struct Case {
    const char* label;
    bool sprite;
    int scale, vflip, hflip;
    Grid grid;
  };
  const Case cases[] = {
      {"tile", false, 1, 0, 0, upright},
      {"tile at scale 2", false, 2, 0, 0, Scaled(upright, 2)},
      {"sprite", true, 1, 0, 0, upright},
      {"sprite, horizontal flip", true, 1, 0, 1, mirrored},
      {"sprite, vertical flip", true, 1, 1, 0, upsideDown},
      {"sprite, both flips", true, 1, 1, 1, both},
      {"sprite, both flips, scale 2", true, 2, 1, 1, Scaled(both, 2)},
  };
  const Bytes pattern = TestPattern();
  for (const Case& c : cases) {
    // Large enough for the scaled cases: 16 x 16 pixels at (3, 2) end at column 18 and row 17.
    Surface s = BareSurface(24, 20, Background);
    if (c.sprite)
      DrawSprite(s, pattern, 5, 3, 2, c.scale, c.vflip, c.hflip);
    else
      DrawTile(s, pattern, 5, 3, 2, c.scale);
    EXPECT_EQ(s.Pixels, Expected(c.grid, 24, 20, 3, 2, !c.sprite)) << c.label;
  }
}

TEST(DrawTileAndSprite, BlankPatternFillsATileAndLeavesASpriteAlone) {
  const Bytes blank{};
  Surface s = BareSurface(16, 10, Background);
  DrawSprite(s, blank, 3, 0, 0, 1, 0, 0);
  EXPECT_EQ(s.Pixels, BareSurface(16, 10, Background).Pixels);
  DrawTile(s, blank, 3, 0, 0, 1);
  // Value 0 in palette 3 is 12, and it fills the left 8 columns of the first 8 rows, which are the
  // first 128 bytes.
  for (int i = 0; i < 160; ++i)
    EXPECT_EQ(s.Pixels[i], i % 16 < 8 && i < 128 ? 12 : Background) << i;
}

TEST(DrawSprite, AtYMinus3LosesItsTopThreeRows) {
  // Pattern row i has value i % 3 + 1 in every column.
  Bytes pattern{};
  for (int i = 0; i < 8; ++i) {
    // The values run 1, 2, 3, 1, 2, 3, 1, 2 down the rows, so neighbouring rows differ and a shift
    // by one row would be seen.
    const int v = i % 3 + 1;
    pattern[i] = v & 1 ? 0xFF : 0, pattern[8 + i] = v & 2 ? 0xFF : 0;
  }
  Surface s = BareSurface(16, 8, Background);
  DrawSprite(s, pattern, 0, 0, -3, 1, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Screen row y shows pattern row y + 3: row 0 shows pattern row 3, which has value 1.
      // Pattern row 7 lands on row 4, so rows 5..7 keep the background.
      const int want = y < 5 && x < 8 ? (y + 3) % 3 + 1 : Background;
      EXPECT_EQ(s.Pixels[16 * y + x], want) << x << "," << y;
    }
}

TEST(EraseSprite, RightAfterDrawSpriteRestoresExactly) {
  const Bytes pattern = TestPattern();
  struct Case {
    int x, y, scale, vflip, hflip;
  };
  // Inside, wrapping past the row end, cut off at the top and at the buffer's end.
  const Case cases[] = {{5, 4, 1, 0, 0}, {28, 3, 2, 1, 1}, {-2, -5, 1, 1, 0}, {20, 13, 2, 0, 1}};
  for (const Case& c : cases) {
    Surface clean = BareSurface(32, 16);
    // Neighbouring bytes differ, so a pixel restored from the place beside it would not match.
    for (size_t i = 0; i < clean.Pixels.size(); ++i) clean.Pixels[i] = static_cast<uint8_t>(i * 7);
    Surface screen = clean;
    DrawSprite(screen, pattern, 17, c.x, c.y, c.scale, c.vflip, c.hflip);
    // Without this check a sprite that drew nothing would pass the test.
    ASSERT_NE(screen.Pixels, clean.Pixels) << c.x << "," << c.y;
    // Place, scale and flips must be those of the draw, because the pattern decides which pixels
    // are copied back. The palette is not needed for that.
    EraseSprite(screen, clean, pattern, c.x, c.y, c.scale, c.vflip, c.hflip);
    EXPECT_EQ(screen.Pixels, clean.Pixels) << c.x << "," << c.y;
  }
}

TEST(TilePatterns, APatternOutsideTheImageIsAPositionErrorNamingIt) {
  const GameImage rom;
  const test::LevelOn on(rom, {});
  const GameLevel level = on.Level();
  // The last pattern that fits starts 16 bytes before the end. Comparing addresses also shows that
  // the result points into the image itself.
  EXPECT_EQ(level.PatternAt(GameImage::Size - 16).data(),
            rom.Bytes().data() + GameImage::Size - 16);
  // One byte further on, the pattern's last byte would lie just past the image.
  for (const FileOffset outside : {GameImage::Size - 15, FileOffset{-1}, GameImage::Size}) {
    try {
      level.PatternAt(outside);
      ADD_FAILURE() << outside << ": no error";
    } catch (const PositionError& e) {
      EXPECT_NE(std::string(e.what()).find(TilePatternWhat), std::string::npos) << e.what();
    }
  }
}

// The routines as the drawing rules state them, one pixel at a time.
enum class Mode { Tile, Sprite, Erase };
void Reference(Mode mode, SurfacePixels& dst, const SurfacePixels& src, int w, const Bytes& pattern,
               int palette, int x, int y, int scale, int vflip, int hflip) {
  // Erasing reads src at the index it writes in dst, so the shorter buffer sets the limit.
  const int64_t size = static_cast<int64_t>(std::min(dst.size(), src.size()));
  for (int i = 0; i < 8; ++i) {
    const int row = mode == Mode::Tile ? i : std::abs(7 * vflip - i);
    for (int j = 0; j < 8; ++j) {
      const int bit = mode == Mode::Tile ? 7 - j : 7 - std::abs(7 * hflip - j);
      const int v = (pattern[8 + row] >> bit & 1) * 2 + (pattern[row] >> bit & 1);
      if (mode != Mode::Tile && v == 0) continue;
      for (int k = 0; k < scale; ++k)
        for (int l = 0; l < scale; ++l) {
          // Columns are not clipped: with w = 16, pixel 17 of row 0 is column 1 of row 1. The
          // index is signed, so places before the buffer come out negative and are skipped.
          const int64_t index = int64_t{w} * (y + scale * i + k) + x + scale * j + l;
          if (index < 0 || index >= size) continue;
          dst[index] = mode == Mode::Erase ? src[index] : static_cast<uint8_t>(4 * palette + v);
        }
    }
  }
}

// Whole-tile writes and pixel-by-pixel writes near the buffer's ends must agree.
TEST(DrawTileAndSprite, AgreeWithPixelByPixelDrawingAtEveryPlace) {
  const Bytes pattern = TestPattern();
  const int w = 16, rows = 20;
  Surface clean = BareSurface(w, rows);
  for (size_t i = 0; i < clean.Pixels.size(); ++i) clean.Pixels[i] = static_cast<uint8_t>(100 + i);
  for (Mode mode : {Mode::Tile, Mode::Sprite, Mode::Erase})
    for (int scale = 1; scale <= 3; ++scale)
      for (int flips = 0; flips < 4; ++flips)
        for (int y = -8 * scale; y <= rows; ++y)
          for (int x = -w; x <= w; ++x) {
            // Bit 1 is the vertical flip and bit 0 the horizontal one, so flips 2 is vertical
            // only. Tiles take no flips, and their four rounds are the same.
            const int vflip = flips >> 1, hflip = flips & 1;
            Surface actual = BareSurface(w, rows, 9);
            // Both buffers start from the same fill, so bytes outside the drawn pixels are
            // compared as well.
            SurfacePixels expected = actual.Pixels;
            Reference(mode, expected, clean.Pixels, w, pattern, 6, x, y, scale, vflip, hflip);
            if (mode == Mode::Tile)
              DrawTile(actual, pattern, 6, x, y, scale);
            else if (mode == Mode::Sprite)
              DrawSprite(actual, pattern, 6, x, y, scale, vflip, hflip);
            else
              EraseSprite(actual, clean, pattern, x, y, scale, vflip, hflip);
            ASSERT_EQ(actual.Pixels, expected)
                << "mode " << static_cast<int>(mode) << " scale " << scale << " flips " << flips
                << " at " << x << "," << y;
          }
}

}  // namespace
}  // namespace kstv
