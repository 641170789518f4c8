// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blocks and screen layouts drawn tile by tile through the one block decoder
// (game/Blocks.h): a block is 16 x 16 pixels, a structure 32 x 32, a layout
// 256 x 256, every tile at scale 1 in its block's palette.
#include <cstdint>

#include "game/Blocks.h"
#include "render/KVR_Render.h"

namespace kstv {

constexpr int TilePixels = 8;
constexpr int BlockPixels = 16;
constexpr int StructurePixels = 32;

// Block `block` with its top-left corner at (x, y), in its palette plus
// paletteShift (4: the dimmed copies of palettes 0..3).
template <class Source>
void DrawBlock(const GameLevel& level, const Source& source, uint8_t block, Surface& surface, int x,
               int y, int paletteShift = 0) {
  DecodeBlock(source, block,
              [&level, &surface, x, y, paletteShift](int q, uint8_t tile, int palette) {
                DrawTile(surface, level.BgPattern(tile), palette + paletteShift,
                         x + TilePixels * (q % 2), y + TilePixels * (q / 2), 1);
              });
}

// The source's layout, its top-left corner at (0, 0).
template <class Source>
void DrawLayout(const GameLevel& level, const Source& source, Surface& surface,
                int paletteShift = 0) {
  DecodeLayout(
      source, [&level, &source, &surface, paletteShift](int r, int c, int q, uint8_t block) {
        DrawBlock(level, source, block, surface, StructurePixels * c + BlockPixels * (q % 2),
                  StructurePixels * r + BlockPixels * (q / 2), paletteShift);
      });
}

}  // namespace kstv
