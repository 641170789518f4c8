/*
 * Draws three pictures for the level's structures. The screen picture is built from level data:
 * the layout's bytes and the three tables behind them are read first, then handed together to
 * DrawLayout. The two grids use no level data, only fixed sizes.
 */
#include "views/SbdView.h"

#include "game/Blocks.h"
#include "views/BlockDrawing.h"

namespace kstv {

namespace {

constexpr uint32_t Black = 0x000000;  // system colour layout
constexpr uint32_t Red = 0x0000FF;

}  // namespace

void ComposeSbdScreen(const GameLevel& level, uint8_t layout, Surface& surface) {
  const auto layoutBytes = level.LayoutStructures(layout);
  const auto structures = level.StructureTable(256, GameLevel::TableName(LevelEntry::Structures));
  const auto attributes = level.AttributeTable();
  const auto tiles = level.BlockTileTable();
  DrawLayout(level, WholeTables(tiles, attributes, structures, layoutBytes), surface);
}

void ComposeSbdObjects(Surface& surface) {
  for (int r = 0; r < LayoutSide; ++r)
    for (int c = 0; c < LayoutSide; ++c) {
      const int x = StructurePixels * c, y = StructurePixels * r;
      SurfHLine(surface, x, x + StructurePixels, y, SelectionColour);
      SurfVLine(surface, x, y, y + StructurePixels, SelectionColour);
    }
}

void ComposeSbdObjBrowser(Picture& picture) {
  // Both passes cover the same 512 x 128 pixels: 32 x 8 cells of 16, then 8 x 2 squares of 64. Red
  // comes second so that black cell lines do not cover the squares' edges.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 32; ++c) picture.DrawRect(16 * c, 16 * r, 16 * c + 16, 16 * r + 16, Black);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c) picture.DrawRect(64 * c, 64 * r, 64 * c + 64, 64 * r + 64, Red);
}

}  // namespace kstv
