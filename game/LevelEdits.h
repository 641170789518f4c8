// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of the level's own tables, each one byte of the image written
// through GameImage::Set (so recorded in the caller's EditStep), each checked
// first: a number outside its table is a std::out_of_range (a caller's
// mistake: windows pass only cells they show), a table outside the image a
// PositionError naming the record. Numbers are those of the tables
// (game/GameLevel.h): blocks, structures, layouts 0..255, quarters 0..3 (0
// top-left, 1 top-right, 2 bottom-left, 3 bottom-right), rows and columns
// 0..7, screens 0..E(16).
//
// Beside each edit, the name of its undo step ("Block 21 Tiles"; numbers in
// hexadecimal as the windows show them).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/Program.h"

namespace kstv {

// An attribute byte with its palette (low nibble) or its type (high nibble)
// replaced, the other nibble kept.
constexpr uint8_t WithPalette(uint8_t attribute, int palette) {
  return static_cast<uint8_t>((attribute & 0xF0) | (palette & 0x0F));
}
constexpr uint8_t WithType(uint8_t attribute, int type) {
  return static_cast<uint8_t>((type & 0x0F) << 4 | (attribute & 0x0F));
}

// Block block's palette (0..15) or type (0..15): its attribute byte.
void SetBlockPalette(Program& program, int block, int palette);
void SetBlockType(Program& program, int block, int type);
// The tile of quarter `quarter` of block.
void SetBlockTile(Program& program, int block, int quarter, uint8_t tile);
// The block of quarter `quarter` of structure.
void SetStructureBlock(Program& program, int structure, int quarter, uint8_t block);
// The structure at (row, col) of layout.
void SetLayoutStructure(Program& program, int layout, int row, int col, uint8_t structure);
// The layout screen shows.
void SetScreenLayout(Program& program, int screen, uint8_t layout);

// The steps' names: "Block 21 Palette", "Block 21 Type", "Block 21 Tiles",
// "Structure 2A Blocks", "Layout 1F Paint", "Screen 7 Layout".
std::string BlockStepName(int block, const char* what);
std::string StructureStepName(int structure);
std::string LayoutStepName(int layout);
std::string ScreenStepName(int screen);

// Where each edit writes: the 1-based position of the byte.
RomPos BlockTilePosition(const GameLevel& level, int block, int quarter);
RomPos StructureBlockPosition(const GameLevel& level, int structure, int quarter);
RomPos LayoutCellPosition(const GameLevel& level, int layout, int row, int col);
RomPos ScreenLayoutPosition(const GameLevel& level, int screen);

// Why screen may not show layout, or nothing: a layout beyond the level's
// highest, E(17) ("layout 40 is beyond the level's layouts 0..1F"; numbers
// in hexadecimal as the boxes show them). The layout it shows is always allowed.
std::optional<std::string> ScreenLayoutRefusal(const GameLevel& level, int screen, int layout);
// Why screen cannot be shown, or nothing: outside 0..E(16).
std::optional<std::string> ScreenRefusal(const GameLevel& level, int64_t screen);

// Whether edits (file offsets) touch one of the level's tables at entries,
// each taken whole as the pictures read it: block tiles 1,024 bytes,
// attributes 256, structures 1,024, layouts 64 per layout to E(17), screens
// to E(16).
bool TouchesTables(const GameLevel& level, std::span<const ByteEdit> edits,
                   std::span<const LevelEntry> entries);
// The blocks (0..255, ascending, each once) whose tiles or attribute edits change.
std::vector<int> ChangedBlocks(const GameLevel& level, std::span<const ByteEdit> edits);
// Whether edits may change what screen shows: its screen table byte, its
// layout's bytes, the structures and blocks those name, the enemy tables, or
// any byte outside the block, structure, layout and screen tables.
bool TouchesScreen(const GameLevel& level, int64_t screen, std::span<const ByteEdit> edits);

}  // namespace kstv
