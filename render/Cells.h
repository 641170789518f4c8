#pragma once
// Pixel <-> grid cell conversions shared by every window's mouse handlers.
#include <cmath>

namespace kstv {

// The cell (row or column) that pixel coordinate `pixel` lies in: floor division,
// so pixels left of or above the grid give negative cells. Coordinates further
// off than a million cells (or not a number) saturate, so PixelOf stays in range.
inline int CellOf(double pixel, int cellSize) {
  constexpr double Limit = 1 << 20;
  const double cell = std::floor(pixel / cellSize);
  if (!(cell > -Limit)) return -static_cast<int>(Limit);
  if (cell > Limit) return static_cast<int>(Limit);
  return static_cast<int>(cell);
}

// The first pixel coordinate of cell `cell`.
constexpr int PixelOf(int cell, int cellSize) { return cell * cellSize; }

}  // namespace kstv
