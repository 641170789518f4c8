// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The TSA Table's pictures: tsapic, the level's 256 blocks as a 16 x 16 grid
// of 16-pixel cells with the selected block's box; PalPic, the four
// background palettes as swatches with a frame around the selected block's
// palette row.
#include <cstdint>

#include "game/Blocks.h"
#include "game/GameLevel.h"
#include "render/KVR_Render.h"
#include "views/CellGrid.h"

namespace kstv {

constexpr int TsaGridCells = 16;  // rows and columns of blocks
constexpr int TsaCellPixels = 16;
constexpr int TsaPaletteRows = 4;  // background palettes shown
constexpr int TsaSwatchPitch = 16;

// Whether cell (row, col) holds a block.
constexpr bool OnTsaGrid(int row, int col) {
  return row >= 0 && row < TsaGridCells && col >= 0 && col < TsaGridCells;
}
// The block in cell (row, col); a PositionError when it lies off the grid.
int TsaBlockAt(int row, int col);

// The level's block tables, each checked whole (the tiles first).
WholeTables ReadTsaTables(const GameLevel& level);

// Block `block` and the grid lines of its cell (its top and left edges), as
// the whole grid's drawing leaves them.
void ComposeTsaCell(const GameLevel& level, const WholeTables& tables, int block, Surface& tsa);
// Every block and the grid onto tsa; a table outside the image draws nothing.
void ComposeTsaBlocks(const GameLevel& level, Surface& tsa);
// Block `block` again, in the palette its attribute now gives.
void ComposeTsaBlock(const GameLevel& level, const WholeTables& tables, int block, Surface& tsa);
// The swatches onto pal: 14 x 14 squares of colour 4 r + c.
void ComposeTsaPalettes(Surface& pal);
// The marks: the previous box erased and the selected block's drawn on tsa,
// then (once its attribute byte is read) every palette row's frame erased on
// pal and the selected palette row's drawn. Returns that attribute byte.
uint8_t ComposeTsaMarks(const GameLevel& level, const CellMarks& marks, Surface& tsa, Surface& pal);

}  // namespace kstv
