// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

#include "render/KVR_Render.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

// The one bounds rule: index W * y + x inside the buffer, nothing else clipped.
// A surface with rows of 8 bytes and 4 rows: indexes 0..31.
TEST(Primitives, OnlyIndexesOutsideTheBufferAreSkipped) {
  struct Case {
    const char* label;
    std::function<void(Surface&)> draw;
    // Buffer indexes that must hold 7 afterwards; the others must still be 0.
    std::set<int> written;
  };
  // With W = 8, row 1 from x = -2 starts at 8 * 1 - 2 = 6, in the row above. Row 3 from x = 4 to
  // 11 covers 28..35 and loses 32..35. The column x = 1 from y = -1 to 5 runs from -7 to 41, so 1,
  // 9, 17 and 25 remain. The cases that reach INT_MAX need their ends cut before the loop: an int
  // counter would overflow stepping past an inclusive INT_MAX, and so would W * y.
  const Case cases[] = {
      {"line inside a row", [](Surface& s) { SurfHLine(s, 2, 4, 1, 7); }, {10, 11, 12}},
      {"past the row end: on into the next row",
       [](Surface& s) { SurfHLine(s, 6, 9, 0, 7); },
       {6, 7, 8, 9}},
      {"negative x: the end of the row above",
       [](Surface& s) { SurfHLine(s, -2, 1, 1, 7); },
       {6, 7, 8, 9}},
      {"negative y", [](Surface& s) { SurfHLine(s, 0, 7, -1, 7); }, {}},
      {"negative indexes skipped, the rest drawn",
       [](Surface& s) { SurfHLine(s, -3, 2, 0, 7); },
       {0, 1, 2}},
      {"past the buffer", [](Surface& s) { SurfHLine(s, 4, 11, 3, 7); }, {28, 29, 30, 31}},
      {"below the buffer", [](Surface& s) { SurfHLine(s, 0, 7, 4, 7); }, {}},
      {"start after end", [](Surface& s) { SurfHLine(s, 5, 4, 0, 7); }, {}},
      {"vertical, both ends included, clipped at both ends",
       [](Surface& s) { SurfVLine(s, 1, -1, 5, 7); },
       {1, 9, 17, 25}},
      {"vertical start after end", [](Surface& s) { SurfVLine(s, 1, 2, 1, 7); }, {}},
      {"vertical over the whole int range",
       [](Surface& s) { SurfVLine(s, 0, INT_MIN, INT_MAX, 7); },
       {0, 8, 16, 24}},
      {"fill, rows outer", [](Surface& s) { SurfFill(s, 1, 1, 2, 2, 7); }, {9, 10, 17, 18}},
      {"fill from row -1 reaching past the row end",
       [](Surface& s) { SurfFill(s, 6, -1, 9, 0, 7); },
       {0, 1, 6, 7, 8, 9}},
      {"fill with x start after end", [](Surface& s) { SurfFill(s, 2, 0, 1, 3, 7); }, {}},
      {"fill with y start after end", [](Surface& s) { SurfFill(s, 0, 2, 7, 1, 7); }, {}},
      {"fill over the whole int range",
       [](Surface& s) { SurfFill(s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 7); },
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh surface, so one case's pixels cannot count for the next.
    Surface s = test::BareSurface(8, 4);
    c.draw(s);
    // The whole buffer is compared, so a stray write fails as a missing one does.
    for (int i = 0; i < 32; ++i)
      EXPECT_EQ(s.Pixels[i], c.written.count(i) ? 7 : 0) << c.label << ", index " << i;
  }
}

// A default-constructed surface has an empty buffer, so even index 0 is outside it.
TEST(Primitives, SurfaceWithoutBufferDrawsNothing) {
  Surface never;
  SurfHLine(never, 0, 10, 0, 7);
  SurfVLine(never, 0, 0, 10, 7);
  SurfFill(never, 0, 0, 10, 10, 7);
  // Drawing must not grow the buffer either.
  EXPECT_TRUE(never.Pixels.empty());
}

}  // namespace
}  // namespace kstv
