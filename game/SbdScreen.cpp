/*
 * Draws one screen layout by following table lookups from layout to structure to block to tile,
 * with the palette taken from the block. The four table ranges are fetched before the first
 * DrawTile, so a table outside the image fails with the surface untouched.
 */
#include "game/SbdScreen.h"

#include "config/Common.h"
#include "game/TilePalettes.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr int LayoutSide = 8;  // structures per row and column
constexpr int LayoutBytes = LayoutSide * LayoutSide;
constexpr int StructureTableBytes = 4 * 256;
constexpr int StructurePixels = 32;
constexpr int BlockPixels = 16;
constexpr int TilePixels = 8;

}  // namespace

void DrawSbdLayout(Program& program, uint8_t layout) {
  const GameImage& rom = program.RomImage;
  const auto layoutBytes =
      rom.Range(program.E(6) + LayoutBytes * RomPos{layout}, LayoutBytes,
                "the layout shown (64 bytes at level table entry 6 + 64 x its number)");
  const auto structures =
      rom.Range(program.E(5), StructureTableBytes, "the structure table (level table entry 5)");
  const auto attributes = rom.Range(program.E(4), BlockAttributeBytes,
                                    "the block attribute table (level table entry 4)");
  const auto blockTiles =
      rom.Range(program.E(3), BlockTileTableBytes, "the block tile table (level table entry 3)");
  Surface& surface = program.SurfSbdScreen;
  for (int sr = 0; sr < LayoutSide; ++sr)
    for (int sc = 0; sc < LayoutSide; ++sc) {
      const uint8_t s = layoutBytes[LayoutSide * sr + sc];
      for (int q = 0; q < 4; ++q) {
        const int br = q / 2, bc = q % 2;
        // A structure's four blocks lie together, in the order upper left, upper right, lower
        // left, lower right: structure 3, quarter 2 is entry 14.
        const uint8_t b = structures[4 * s + q];
        const int palette = *ByteNibble(attributes[b], 1);
        for (int tq = 0; tq < 4; ++tq) {
          const int tr = tq / 2, tc = tq % 2;
          // Here the quarters are 256 bytes apart instead of adjacent: block 5, quarter 3 is entry
          // 773.
          const uint8_t t = blockTiles[256 * tq + b];
          // The three offsets add up to the tile's corner: sc 7, bc 1, tc 1 gives 224 + 16 + 8 =
          // 248, so the last column ends at pixel 255.
          DrawTile(surface, rom, program.Level.BgTileAddr[t], palette,
                   StructurePixels * sc + BlockPixels * bc + TilePixels * tc,
                   StructurePixels * sr + BlockPixels * br + TilePixels * tr, 1);
        }
      }
    }
}

}  // namespace kstv
