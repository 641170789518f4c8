// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SBD Special window's pictures: ScreenPic, one screen layout of the level
// (8 x 8 structures of 2 x 2 blocks of 2 x 2 tiles, 256 x 256 pixels);
// ObjPic, the empty 8 x 8 object grid; ObjBrowsePic, the structure browser:
// a page of 16 structures at twice their size, 2 rows of 8 squares of 64
// pixels (structure 16 page + 8 row + column), under a grid of black 16-pixel
// cells and red squares.
#include <cstdint>
#include <optional>

#include "game/GameLevel.h"
#include "render/KVR_Render.h"

namespace kstv {

// The 1,024 tiles of layout onto surface, each in its block's palette; no
// blit. The layout's 64 bytes, the structure, attribute and block tile tables
// are each checked whole, in that order: a PositionError names the table that
// leaves the image before anything is drawn.
void ComposeSbdScreen(const GameLevel& level, uint8_t layout, Surface& surface);

// The object grid's lines, 33 pixels long every 32 pixels, in SelectionColour.
void ComposeSbdObjects(Surface& surface);

constexpr int BrowserColumns = 8, BrowserRows = 2;
constexpr int BrowserPerPage = BrowserColumns * BrowserRows;
constexpr int BrowserPages = 256 / BrowserPerPage;
constexpr int BrowserSquare = 64;         // a structure's square, pixels
constexpr int BrowserCell = 16;           // the black grid's cells: a tile at scale 2
constexpr uint8_t BrowserRedColour = 34;  // the entry the red squares take

// The browser's page `page` (0..15) onto surface: each structure's 16 tiles
// at scale 2 in their blocks' palettes, then the black lines of every 16-pixel
// cell and the red lines of every square, 512 x 128 pixels with the lines at
// x = 512 and y = 128. The tables are checked whole first.
void ComposeSbdBrowser(const GameLevel& level, int page, Surface& surface);

// What lies under browser pixel (x, y) of page: the structure and its
// quarter (block 0 top-left .. 3 bottom-right); nothing outside the squares.
struct BrowserSpot {
  int Structure;
  int Quarter;
};
std::optional<BrowserSpot> BrowserSpotAt(int page, double x, double y);
// The page showing structure, and its square's top-left pixel there.
constexpr int BrowserPageOf(int structure) { return structure / BrowserPerPage; }
constexpr int BrowserSquareX(int structure) { return BrowserSquare * (structure % BrowserColumns); }
constexpr int BrowserSquareY(int structure) {
  return BrowserSquare * (structure % BrowserPerPage / BrowserColumns);
}

}  // namespace kstv
