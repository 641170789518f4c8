// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Tile Table's picture (pic1): the level's 256 background tiles as a 16 x
// 16 grid of 16-pixel cells, each tile at twice its size in the palette of the
// first block that uses it (game/TilePalettes.h), the grid, and the mark.
#include "game/GameLevel.h"
#include "render/KVR_Render.h"
#include "views/CellGrid.h"

namespace kstv {

constexpr int TileCellPixels = 16;
constexpr int TileGridCells = 16;

// Tiles, grid and marks onto surface. A PositionError names the table that
// leaves the image before anything is drawn.
void ComposeTileTable(const GameLevel& level, const CellMarks& marks, Surface& surface);

// Only the marks: the previous box erased, the current one drawn.
void ComposeTileMarks(const CellMarks& marks, Surface& surface);

}  // namespace kstv
