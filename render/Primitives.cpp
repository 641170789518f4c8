// SPDX-License-Identifier: GPL-3.0-or-later
// Lines and fills. The only bounds rule is the linear index W * y + x against
// the buffer: columns past the row end land further along (in the hidden part
// of the row or the next row), and nothing is clipped by column or row.
#include <algorithm>

#include "render/KVR_Render.h"

namespace kstv {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Rows y1..y2 narrowed to those whose indexes W * y + x, x = x1..x2, can reach
// the buffer, so that far-off coordinates cost nothing. Empty (first > last)
// for a surface without rows.
struct RowRange {
  int64_t First, Last;
};
RowRange RowsTouching(const Surface& surface, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
  const int64_t w = surface.W(), size = static_cast<int64_t>(surface.Pixels.size());
  if (w <= 0 || size == 0) return {1, 0};
  return {std::max(y1, CeilDiv(-x2, w)), std::min(y2, FloorDiv(size - 1 - x1, w))};
}

// Writes the contiguous indexes first..last that lie inside the buffer.
void FillIndexes(Surface& surface, int64_t first, int64_t last, uint8_t colour) {
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, static_cast<int64_t>(surface.Pixels.size()) - 1);
  if (first > last) return;
  std::fill(surface.Pixels.begin() + first, surface.Pixels.begin() + last + 1, colour);
}

}  // namespace

void SurfHLine(Surface& surface, int x1, int x2, int y, uint8_t colour) {
  SurfFill(surface, x1, y, x2, y, colour);
}

void SurfVLine(Surface& surface, int x, int y1, int y2, uint8_t colour) {
  const RowRange rows = RowsTouching(surface, x, x, y1, y2);
  for (int64_t y = rows.First; y <= rows.Last; ++y)
    surface.Pixels[static_cast<size_t>(surface.W() * y + x)] = colour;
}

void SurfFill(Surface& surface, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) return;
  const RowRange rows = RowsTouching(surface, x1, x2, y1, y2);
  if (rows.First > rows.Last) return;
  // Rows at least W long touch each other: one run covers them all.
  if (int64_t{x2} - x1 + 1 >= surface.W()) {
    FillIndexes(surface, surface.W() * rows.First + x1, surface.W() * rows.Last + x2, colour);
    return;
  }
  for (int64_t y = rows.First; y <= rows.Last; ++y) {
    const int64_t row = surface.W() * y;
    FillIndexes(surface, row + x1, row + x2, colour);
  }
}

}  // namespace kstv
