// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The palette each background tile is shown with in the Tile Table: the level
// gives tiles no palette of their own, so a tile borrows the palette of the
// first block that uses it on some structure.
#include <array>
#include <cstdint>
#include <span>

#include "game/GameLevel.h"

namespace kstv {

constexpr int BlockTileTableBytes = 1024;  // four quarter planes of 256 block bytes
constexpr int BlockAttributeBytes = 256;   // one byte per block
constexpr int SearchedBlocks = 255;        // blocks 0..254; 255 is never looked at
constexpr int SearchedStructures = 255;    // structures 0..254; 255 is never looked at
constexpr int StructureBytes = 4;          // four block numbers per structure

// For every tile t: the lowest block among 0..254 that has t in one of its four
// quarters and is listed in at least one of structures 0..254; block 0 when
// none is. blockTiles: the 1,024-byte block tile table (byte 256 q + b = tile
// of quarter q of block b); structures: the first 1,020 bytes of the structure
// table (std::invalid_argument for other sizes).
std::array<uint8_t, 256> TilePaletteBlocks(std::span<const uint8_t> blockTiles,
                                           std::span<const uint8_t> structures);

// Tile t's palette: the low nibble of the attribute byte of TilePaletteBlocks'
// block t. Reads the level's block tile, attribute and structure tables, each
// whole, in that order; a PositionError names the table that leaves the image.
std::array<uint8_t, 256> TilePalettes(const GameLevel& level);

}  // namespace kstv
