// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "render/Cells.h"

namespace kstv {
namespace {

// Pins the conversion between pixels and cells, which rounds down rather than towards zero, so
// -0.5 falls in cell -1, and which clamps results beyond an int to its limits and gives NaN the
// lowest value.
TEST(Cells, CellOfIsFloorDivisionAndPixelOfItsInverse) {
  struct Case {
    double pixel;
    int size, cell;
  };
  constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
  const Case cases[] = {
      {0, 16, 0},
      {15.99, 16, 0},
      {16, 16, 1},
      {255.5, 16, 15},
      {256, 16, 16},
      {-0.5, 16, -1},
      {-16, 16, -1},
      {-16.5, 16, -2},
      {7.9, 8, 0},
      {8, 8, 1},
      {1e300, 16, Max},
      {-1e300, 16, Min},
      {std::numeric_limits<double>::infinity(), 16, Max},
      {std::numeric_limits<double>::quiet_NaN(), 16, Min},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellOf(c.pixel, c.size), c.cell) << "pixel " << c.pixel << ", size " << c.size;
  for (int cell : {-3, 0, 1, 15, 16})
    EXPECT_EQ(CellOf(PixelOf(cell, 16), 16), cell) << "cell " << cell;
  // Cell 5 starts at pixel 80, and pixel 95, its last whole one, still belongs to it.
  EXPECT_EQ(CellOf(PixelOf(5, 16) + 15, 16), 5);
}

}  // namespace
}  // namespace kstv
