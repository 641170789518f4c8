// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CellGrid.h"

#include "render/Cells.h"

namespace kstv {

void DrawCellGrid(Surface& surface, int cells, int cellSize) {
  // The lines of one grid row (or column) join into one line.
  const int last = cells * cellSize - 1;
  for (int i = 0; i < cells; ++i) SurfHLine(surface, 0, last, PixelOf(i, cellSize), GridColour);
  // The columns' pixels row by row, as SurfVLine would write them (the index
  // W * y + x inside the buffer): line after line down the columns took a new
  // cache line at every pixel.
  const int64_t w = surface.W(), size = static_cast<int64_t>(surface.Pixels.size());
  for (int64_t y = 0; y <= last; ++y)
    for (int i = 0; i < cells; ++i) {
      const int64_t index = w * y + PixelOf(i, cellSize);
      if (index >= 0 && index < size) surface.Pixels[static_cast<size_t>(index)] = GridColour;
    }
}

void DrawCellBox(Surface& surface, int row, int col, int cellSize, uint8_t colour) {
  const int x = PixelOf(col, cellSize), y = PixelOf(row, cellSize);
  SurfHLine(surface, x, x + cellSize - 1, y, colour);
  SurfVLine(surface, x, y, y + cellSize, colour);
  SurfHLine(surface, x, x + cellSize - 1, y + cellSize, colour);
  SurfVLine(surface, x + cellSize, y, y + cellSize, colour);
}

void DrawCellMarks(Surface& surface, const CellMarks& marks, int cellSize) {
  DrawCellBox(surface, marks.PrevRow, marks.PrevCol, cellSize, GridColour);
  DrawCellBox(surface, marks.Row, marks.Col, cellSize, SelectionColour);
}

}  // namespace kstv
