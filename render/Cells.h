// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one conversion between picture pixels and grid cells that every window
// uses: a mouse position maps to the cell it lies in by floor division, so a
// position left of or above the grid gives a negative cell.
#include <cmath>
#include <limits>

namespace kstv {

// Cell (row or column) holding pixel coordinate `pixel`, for cells of cellSize
// pixels: floor(pixel / cellSize). Far-off or non-finite coordinates give the
// int limits (NaN gives the lowest) rather than an undefined conversion.
inline int CellOf(double pixel, int cellSize) {
  const double cell = std::floor(pixel / cellSize);
  constexpr double Lowest = std::numeric_limits<int>::min();
  constexpr double Highest = std::numeric_limits<int>::max();
  if (!(cell >= Lowest)) return std::numeric_limits<int>::min();
  if (cell > Highest) return std::numeric_limits<int>::max();
  return static_cast<int>(cell);
}

// First pixel coordinate of cell `cell`, for cells of cellSize pixels.
constexpr int PixelOf(int cell, int cellSize) { return cell * cellSize; }

}  // namespace kstv
