// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SbdView.h"

#include "game/Blocks.h"
#include "render/Cells.h"
#include "views/BlockDrawing.h"

namespace kstv {

namespace {

// Draws a level's screen layout, the empty object grid and the pages of the structure browser, and
// turns a browser pixel back into a structure and quarter. The screen and the browser both fetch
// their tables before the first pixel is drawn. The browser decodes each block itself because it
// draws at scale 2, while the screen leaves that to DrawLayout. Drawing and hit test must keep the
// same numbering, 16 per page and 8 per row.
constexpr uint32_t Red = 0xFF0000;

// Lines every `pitch` pixels over the browser's 512 x 128, their ends included.
void BrowserLines(Surface& surface, int pitch, uint8_t colour) {
  constexpr int Width = BrowserColumns * BrowserSquare, Height = BrowserRows * BrowserSquare;
  for (int y = 0; y <= Height; y += pitch) SurfHLine(surface, 0, Width, y, colour);
  for (int x = 0; x <= Width; x += pitch) SurfVLine(surface, x, 0, Height, colour);
}

}  // namespace

void ComposeSbdScreen(const GameLevel& level, uint8_t layout, Surface& surface) {
  // Separate locals fix the order of the checks; as arguments of one call the tables could be read
  // in any order.
  const auto layoutBytes = level.LayoutStructures(layout);
  const auto structures = level.StructureTable(256, GameLevel::TableName(LevelEntry::Structures));
  const auto attributes = level.AttributeTable();
  const auto tiles = level.BlockTileTable();
  DrawLayout(level, WholeTables(tiles, attributes, structures, layoutBytes), surface);
}

void ComposeSbdObjects(Surface& surface) {
  for (int r = 0; r < LayoutSide; ++r)
    for (int c = 0; c < LayoutSide; ++c) {
      // Only the top and left edges are drawn, so the grid as a whole has no closing line on the
      // right or at the bottom.
      const int x = StructurePixels * c, y = StructurePixels * r;
      SurfHLine(surface, x, x + StructurePixels, y, SelectionColour);
      SurfVLine(surface, x, y, y + StructurePixels, SelectionColour);
    }
}

void ComposeSbdBrowser(const GameLevel& level, int page, Surface& surface) {
  const auto structures = level.StructureTable(256, GameLevel::TableName(LevelEntry::Structures));
  const WholeTables blocks(level.BlockTileTable(), level.AttributeTable());
  constexpr int Scale = 2;
  for (int k = 0; k < BrowserPerPage; ++k) {
    // Page 3 with k = 9 gives structure 57, whose blocks are entries 228 to 231. The page is not
    // checked here, so it must be 0 to 15.
    const int s = BrowserPerPage * page + k;
    for (int q = 0; q < Quarters; ++q) {
      const int x = BrowserSquareX(s) + Scale * BlockPixels * (q % 2);
      const int y = BrowserSquareY(s) + Scale * BlockPixels * (q / 2);
      DecodeBlock(blocks, structures[static_cast<size_t>(Quarters * s + q)],
                  [&](int tq, uint8_t tile, int palette) {
                    DrawTile(surface, level.BgPattern(tile), palette,
                             x + Scale * TilePixels * (tq % 2), y + Scale * TilePixels * (tq / 2),
                             Scale);
                  });
    }
  }
  surface.SetColour(BrowserRedColour, Red);
  BrowserLines(surface, BrowserCell, GridColour);
  // The red lines come last because every 64th pixel also carries a black line, which they must
  // cover.
  BrowserLines(surface, BrowserSquare, BrowserRedColour);
}

std::optional<BrowserSpot> BrowserSpotAt(int page, double x, double y) {
  const int col = CellOf(x, BrowserSquare), row = CellOf(y, BrowserSquare);
  if (page < 0 || page >= BrowserPages || col < 0 || col >= BrowserColumns || row < 0 ||
      row >= BrowserRows)
    return std::nullopt;
  // Halves of a square are 32 pixels, and the parity of the half gives the side. On page 1, pixel
  // (100, 70) is column 1, row 1, so structure 25, quarter 1.
  const int quarter = 2 * (CellOf(y, BrowserSquare / 2) % 2) + CellOf(x, BrowserSquare / 2) % 2;
  return BrowserSpot{BrowserPerPage * page + BrowserColumns * row + col, quarter};
}

}  // namespace kstv
