// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TsaView.h"

#include <string>

#include "config/Errors.h"
#include "render/Cells.h"
#include "views/BlockDrawing.h"

namespace kstv {

namespace {

// The two-pixel frame around palette row r; its bottom pair is row r + 1's top.
void DrawFrame(Surface& surface, int r, uint8_t colour) {
  // Row 1 starts at y = 16 and has its horizontal lines at 16, 17, 32 and 33.
  const int y = TsaSwatchPitch * r;
  for (int dy : {0, 1, 16, 17}) SurfHLine(surface, 0, 65, y + dy, colour);
  // The verticals stop short of the horizontal pairs, which already hold the corners.
  for (int x : {0, 1, 64, 65}) SurfVLine(surface, x, y + 2, y + 15, colour);
}

}  // namespace

int TsaBlockAt(int row, int col) {
  if (!OnTsaGrid(row, col))
    throw PositionError("the selected block (row " + std::to_string(row) + ", column " +
                        std::to_string(col) + ") lies outside the 16 x 16 block grid");
  // Row 2, column 3 is block 35.
  return TsaGridCells * row + col;
}

WholeTables ReadTsaTables(const GameLevel& level) {
  // Read into a local first, so a bad tile table is reported before a bad attribute table.
  const auto tiles = level.BlockTileTable();
  return WholeTables(tiles, level.AttributeTable());
}

namespace {

// Block n in its cell.
inline void DrawTsaBlock(const GameLevel& level, const WholeTables& tables, int n, Surface& tsa) {
  DrawBlock(level, tables, static_cast<uint8_t>(n), tsa, PixelOf(n % TsaGridCells, TsaCellPixels),
            PixelOf(n / TsaGridCells, TsaCellPixels));
}

}  // namespace

void ComposeTsaBlock(const GameLevel& level, const WholeTables& tables, int block, Surface& tsa) {
  DrawTsaBlock(level, tables, block, tsa);
}

void ComposeTsaCell(const GameLevel& level, const WholeTables& tables, int block, Surface& tsa) {
  DrawTsaBlock(level, tables, block, tsa);
  // Drawing the block covers the grid lines on its top and left edges, so they are put back
  // afterwards. They end at the cell's last pixel and leave the neighbours alone.
  const int x = TsaCellPixels * (block % TsaGridCells), y = TsaCellPixels * (block / TsaGridCells);
  SurfHLine(tsa, x, x + TsaCellPixels - 1, y, GridColour);
  SurfVLine(tsa, x, y, y + TsaCellPixels - 1, GridColour);
}

void ComposeTsaBlocks(const GameLevel& level, Surface& tsa) {
  // Both tables are read before the first block, so a failure leaves tsa as it was.
  const WholeTables tables = ReadTsaTables(level);
  for (int n = 0; n < TsaGridCells * TsaGridCells; ++n) DrawTsaBlock(level, tables, n, tsa);
  DrawCellGrid(tsa, TsaGridCells, TsaCellPixels);
}

// For r = 2, c = 1 the swatch covers x 18 to 31 and y 34 to 47 in colour 9, inside the two-pixel
// frame.
void ComposeTsaPalettes(Surface& pal) {
  // The strips between the swatches keep colour 0.
  for (int r = 0; r < TsaPaletteRows; ++r)
    for (int c = 0; c < 4; ++c)
      SurfFill(pal, TsaSwatchPitch * c + 2, TsaSwatchPitch * r + 2, TsaSwatchPitch * c + 15,
               TsaSwatchPitch * r + 15, static_cast<uint8_t>(4 * r + c));
}

uint8_t ComposeTsaMarks(const GameLevel& level, const CellMarks& marks, Surface& tsa,
                        Surface& pal) {
  // The box moves before the attribute is read; if that read throws, tsa has the new box and pal
  // keeps the old frame.
  DrawCellMarks(tsa, marks, TsaCellPixels);
  const uint8_t attribute =
      level.Byte(LevelEntry::BlockAttributes, TsaBlockAt(marks.Row, marks.Col));
  for (int r = 0; r < TsaPaletteRows; ++r) DrawFrame(pal, r, GridColour);
  // Drawn after all four rows are erased, because neighbouring frames share two lines and a later
  // erase would cut into this one. The mask keeps the row within the four shown.
  DrawFrame(pal, PaletteOf(attribute) & 3, SelectionColour);
  return attribute;
}

}  // namespace kstv
