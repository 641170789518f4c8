// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid and the selection box of the pictures made of square cells (the
// Tile Table's tiles, the TSA Table's blocks), and the marks' view state.
#include <cstdint>

#include "render/KVR_Render.h"

namespace kstv {

// The cell whose box is drawn and the one whose box the next drawing erases.
struct CellMarks {
  int PrevRow = 0, PrevCol = 0;
  int Row = 0, Col = 0;
};

// Lines on the top row and left column of each of cells x cells cells of
// cellSize pixels from (0, 0), in GridColour; none at the far edges.
void DrawCellGrid(Surface& surface, int cells, int cellSize);

// The (cellSize + 1)-pixel box of cell (row, col): it lies on the grid lines
// of the cell and of its right and bottom neighbours.
void DrawCellBox(Surface& surface, int row, int col, int cellSize, uint8_t colour);

// The previous mark's box erased (GridColour), then the current one drawn
// (SelectionColour).
void DrawCellMarks(Surface& surface, const CellMarks& marks, int cellSize);

}  // namespace kstv
