// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TileTableView.h"

#include <array>

#include "game/TilePalettes.h"
#include "render/Cells.h"

namespace kstv {

namespace {

// Draws the 256 background tiles with their palettes, then the grid, then the marks, which can
// also be redrawn alone.
constexpr int TileScale = 2;

}  // namespace

void ComposeTileTable(const GameLevel& level, const CellMarks& marks, Surface& surface) {
  const std::array<uint8_t, 256> palettes = TilePalettes(level);
  for (int r = 0; r < TileGridCells; ++r)
    for (int c = 0; c < TileGridCells; ++c) {
      // Tile 53 is row 3, column 5, so its top-left pixel is (80, 48).
      const int t = TileGridCells * r + c;
      DrawTile(surface, level.BgPattern(static_cast<uint8_t>(t)), palettes[t],
               PixelOf(c, TileCellPixels), PixelOf(r, TileCellPixels), TileScale);
    }
  DrawCellGrid(surface, TileGridCells, TileCellPixels);
  // Last, so that the grid lines do not run over the selection box.
  ComposeTileMarks(marks, surface);
}

void ComposeTileMarks(const CellMarks& marks, Surface& surface) {
  DrawCellMarks(surface, marks, TileCellPixels);
}

}  // namespace kstv
