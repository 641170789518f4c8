// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TilePalettes.h"

#include <stdexcept>

#include "game/Blocks.h"

namespace kstv {

namespace {

// Works back from a tile to a palette: the structures mark which blocks are in use, the lowest
// such block showing a tile is chosen for it, and that block's attribute byte gives the palette.
// TilePalettes fetches the level's tables and hands two of them to TilePaletteBlocks, which works
// on plain bytes and keeps nothing between calls.
constexpr int StructureTableBytes = StructureBytes * SearchedStructures;

// listed[b]: block b is one of the four blocks of some structure 0..254.
std::array<bool, 256> BlocksInStructures(std::span<const uint8_t> structures) {
  std::array<bool, 256> listed{};
  for (const uint8_t block : structures) listed[block] = true;
  return listed;
}

}  // namespace

std::array<uint8_t, 256> TilePaletteBlocks(std::span<const uint8_t> blockTiles,
                                           std::span<const uint8_t> structures) {
  if (blockTiles.size() != BlockTileTableBytes || structures.size() != StructureTableBytes)
    throw std::invalid_argument("TilePaletteBlocks: tables of the wrong size");
  const std::array<bool, 256> listed = BlocksInStructures(structures);
  std::array<uint8_t, 256> block{};
  std::array<bool, 256> found{};
  for (int b = 0; b < SearchedBlocks; ++b) {
    if (!listed[b]) continue;
    for (int q = 0; q < Quarters; ++q) {
      const uint8_t tile = blockTiles[256 * q + b];
      // Blocks come in rising order, so the first find is the lowest and must stand. found is
      // needed since 0 in block is both a real block number and the value left for a tile without
      // one.
      if (found[tile]) continue;
      found[tile] = true;
      block[tile] = static_cast<uint8_t>(b);
    }
  }
  return block;
}

std::array<uint8_t, 256> TilePalettes(const GameLevel& level) {
  const auto tiles = level.BlockTileTable();
  const auto attrs = level.AttributeTable();
  const auto structs = level.StructureTable(
      SearchedStructures, "structures 0..254 of the structure table (level table entry 5)");
  const std::array<uint8_t, 256> blocks = TilePaletteBlocks(tiles, structs);
  std::array<uint8_t, 256> palettes{};
  for (int t = 0; t < 256; ++t) palettes[t] = static_cast<uint8_t>(PaletteOf(attrs[blocks[t]]));
  return palettes;
}

}  // namespace kstv
