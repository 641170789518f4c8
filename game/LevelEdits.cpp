// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelEdits.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/Blocks.h"
#include "game/DescribedRead.h"

namespace kstv {

namespace {

// Writes single bytes of the level's tables, and works out which blocks or screens a set of edits
// affects. Setters check their numbers, form an index into one table and hand it to Write.
// TouchesTables, ChangedBlocks and TouchesScreen go the other way, turning table positions into
// file offsets to compare with the edits. Both directions depend on the same arrangement: block
// tiles lie quarter by quarter (256 * quarter + block), while a structure's four blocks lie side
// by side (Quarters * structure + quarter).
constexpr int LayoutBytes = LayoutSide * LayoutSide;

// last is itself allowed, so callers pass the highest valid number, not a count.
void CheckRange(int value, int last, const char* what) {
  if (value < 0 || value > last)
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is outside 0.." +
                            std::to_string(last));
}

std::string QuarterOf(const char* what, int quarter, const char* of, int number) {
  return std::string(what) + " of quarter " + std::to_string(quarter) + " of " + of + " " +
         std::to_string(number);
}

// The byte of the table at entry, index, read first so that a table outside
// the image is named by its record, then written.
template <class Describe>
void Write(Program& program, LevelEntry entry, int64_t index, uint8_t value,
           const Describe& describe) {
  const GameLevel level = LevelOf(program);
  level.Byte(entry, index, describe);
  program.RomImage.Set(level.Position(entry, index), value, GameLevel::TableName(entry));
}

// The present attribute is read first because with replaces one nibble and keeps the other: 0x35
// becomes 0x3A with palette 10, or 0xA5 with type 10.
void SetAttribute(Program& program, int block, uint8_t (*with)(uint8_t, int), int nibble) {
  CheckRange(block, 255, "block");
  CheckRange(nibble, 15, "nibble");
  const auto describe = [block] { return "the attribute of block " + std::to_string(block); };
  const uint8_t a = LevelOf(program).Byte(LevelEntry::BlockAttributes, block, describe);
  Write(program, LevelEntry::BlockAttributes, block, with(a, nibble), describe);
}

// The bytes of the table at entry a picture reads, at most.
int64_t TableBytes(const GameLevel& level, LevelEntry entry) {
  // The level stores the highest number in use, not a count, hence the + 1: a last layout of 0x1F
  // gives 32 layouts of 64 bytes, 2,048 in all. The clamp keeps the result between 1 and 256 items
  // whatever the stored value is.
  const auto count = [&](LevelEntry last, int64_t each) {
    return each * (std::clamp<int64_t>(level.Value(last), 0, 255) + 1);
  };
  switch (entry) {
    case LevelEntry::BlockTiles:
      return 4 * 256;
    case LevelEntry::BlockAttributes:
      return 256;
    case LevelEntry::Structures:
      return Quarters * 256;
    case LevelEntry::Layouts:
      return count(LevelEntry::LastLayout, LayoutBytes);
    case LevelEntry::Screens:
      return count(LevelEntry::LastScreen, 1);
    // Only the five tables above have a size here; another entry given to TouchesTables ends in
    // this error, even when there are no edits.
    default:
      throw std::logic_error("TouchesTables: a table of no known size");
  }
}

}  // namespace

bool TouchesTables(const GameLevel& level, std::span<const ByteEdit> edits,
                   std::span<const LevelEntry> entries) {
  for (const LevelEntry entry : entries) {
    const FileOffset first = OffsetOfPos(level.Value(entry));
    const int64_t count = TableBytes(level, entry);
    // An edit counts from the table's first byte up to, but not including, first + count.
    for (const ByteEdit& e : edits)
      if (e.Offset >= first && e.Offset - first < count) return true;
  }
  return false;
}

std::vector<int> ChangedBlocks(const GameLevel& level, std::span<const ByteEdit> edits) {
  std::vector<bool> changed(256);
  const FileOffset tiles = OffsetOfPos(level.Value(LevelEntry::BlockTiles));
  const FileOffset attributes = OffsetOfPos(level.Value(LevelEntry::BlockAttributes));
  for (const ByteEdit& e : edits) {
    // Each quarter takes 256 bytes, so the remainder is the block: byte 0x215 of the table is
    // quarter 2 of block 0x15. The attribute test below is separate, as one edit may lie in both
    // tables if they overlap.
    if (e.Offset >= tiles && e.Offset - tiles < 4 * 256) changed[(e.Offset - tiles) % 256] = true;
    if (e.Offset >= attributes && e.Offset - attributes < 256)
      changed[e.Offset - attributes] = true;
  }
  std::vector<int> blocks;
  // Going through the flags in order gives ascending numbers without duplicates, however many
  // edits hit one block.
  for (int b = 0; b < 256; ++b)
    if (changed[b]) blocks.push_back(b);
  return blocks;
}

// Follows the screen to its layout, the layout to its structures and those to their blocks, noting
// the offset of each byte used on the way. An edit inside the tables but at none of these offsets
// leaves the screen as it is; an edit outside the tables counts as a change, since nothing here
// can rule it out.
bool TouchesScreen(const GameLevel& level, int64_t screen, std::span<const ByteEdit> edits) {
  constexpr std::array<LevelEntry, 5> Drawn{LevelEntry::BlockTiles, LevelEntry::BlockAttributes,
                                            LevelEntry::Structures, LevelEntry::Layouts,
                                            LevelEntry::Screens};
  // The bytes the screen is drawn from, as offsets.
  std::vector<FileOffset> used;
  const auto add = [&](LevelEntry entry, int64_t index) {
    used.push_back(OffsetOfPos(level.Position(entry, index)));
  };
  add(LevelEntry::Screens, screen);
  const uint8_t layout = level.ScreenLayout(screen);
  const auto cells = level.LayoutStructures(layout);
  // Flags, because many cells may name the same block; its attribute and four tiles are then added
  // once.
  std::vector<bool> blocks(256);
  for (int k = 0; k < LayoutBytes; ++k) {
    add(LevelEntry::Layouts, int64_t{LayoutBytes} * layout + k);
    for (int q = 0; q < Quarters; ++q) {
      add(LevelEntry::Structures, Quarters * cells[k] + q);
      blocks[level.Byte(LevelEntry::Structures, Quarters * cells[k] + q)] = true;
    }
  }
  for (int b = 0; b < 256; ++b) {
    if (!blocks[b]) continue;
    add(LevelEntry::BlockAttributes, b);
    for (int q = 0; q < Quarters; ++q) add(LevelEntry::BlockTiles, 256 * q + b);
  }
  // binary_search below needs the offsets in order; duplicates from repeated structures do no
  // harm.
  std::sort(used.begin(), used.end());
  for (const ByteEdit& e : edits) {
    // Tested one at a time, since a single answer for all the edits would not tell which of them
    // lies outside the tables.
    const ByteEdit one[] = {e};
    if (!TouchesTables(level, one, Drawn)) return true;  // enemies, or a byte of no table here
    if (std::binary_search(used.begin(), used.end(), e.Offset)) return true;
  }
  return false;
}

RomPos BlockTilePosition(const GameLevel& level, int block, int quarter) {
  CheckRange(block, 255, "block");
  CheckRange(quarter, Quarters - 1, "quarter");
  return level.Position(LevelEntry::BlockTiles, 256 * quarter + block);
}

RomPos StructureBlockPosition(const GameLevel& level, int structure, int quarter) {
  CheckRange(structure, 255, "structure");
  CheckRange(quarter, Quarters - 1, "quarter");
  return level.Position(LevelEntry::Structures, Quarters * structure + quarter);
}

// Cells lie row by row within a layout: layout 2, row 3, column 5 is index 128 + 24 + 5 = 157.
RomPos LayoutCellPosition(const GameLevel& level, int layout, int row, int col) {
  CheckRange(layout, 255, "layout");
  CheckRange(row, LayoutSide - 1, "row");
  CheckRange(col, LayoutSide - 1, "column");
  return level.Position(LevelEntry::Layouts,
                        int64_t{LayoutBytes} * layout + LayoutSide * row + col);
}

RomPos ScreenLayoutPosition(const GameLevel& level, int screen) {
  // The limit comes from the level itself, unlike the fixed 255 of the other tables; were it
  // negative, no screen would pass.
  const int64_t last = level.Value(LevelEntry::LastScreen);
  if (screen < 0 || screen > last)
    throw std::out_of_range("screen " + std::to_string(screen) + " is outside 0.." +
                            std::to_string(last));
  return level.Position(LevelEntry::Screens, screen);
}

void SetBlockPalette(Program& program, int block, int palette) {
  SetAttribute(program, block, &WithPalette, palette);
}

void SetBlockType(Program& program, int block, int type) {
  SetAttribute(program, block, &WithType, type);
}

void SetBlockTile(Program& program, int block, int quarter, uint8_t tile) {
  // Called for its range checks alone. Without them block 256 of quarter 0 would give index 256,
  // which is block 0 of quarter 1.
  BlockTilePosition(LevelOf(program), block, quarter);
  Write(program, LevelEntry::BlockTiles, 256 * quarter + block, tile,
        [=] { return QuarterOf("the tile", quarter, "block", block); });
}

void SetStructureBlock(Program& program, int structure, int quarter, uint8_t block) {
  // The position is dropped; the call rejects a quarter of 4, which would land on the next
  // structure's first block.
  StructureBlockPosition(LevelOf(program), structure, quarter);
  Write(program, LevelEntry::Structures, Quarters * structure + quarter, block,
        [=] { return QuarterOf("the block", quarter, "structure", structure); });
}

void SetLayoutStructure(Program& program, int layout, int row, int col, uint8_t structure) {
  // Again only for the checks: column 8 of row 0 would otherwise be column 0 of row 1.
  LayoutCellPosition(LevelOf(program), layout, row, col);
  Write(program, LevelEntry::Layouts, int64_t{LayoutBytes} * layout + LayoutSide * row + col,
        structure, [=] {
          return "the structure at row " + std::to_string(row) + ", column " + std::to_string(col) +
                 " of layout " + std::to_string(layout);
        });
}

void SetScreenLayout(Program& program, int screen, uint8_t layout) {
  // Keeps the write within the level's own screens, as the index alone would not show that a
  // screen is past the last one.
  ScreenLayoutPosition(LevelOf(program), screen);
  Write(program, LevelEntry::Screens, screen, layout,
        [screen] { return "the layout of screen " + std::to_string(screen); });
}

std::optional<std::string> ScreenLayoutRefusal(const GameLevel& level, int screen, int layout) {
  const int64_t last = level.Value(LevelEntry::LastLayout);
  // The screen's present layout is looked up only when the number is beyond the last one.
  if (layout <= last || layout == level.ScreenLayout(screen)) return std::nullopt;
  return "layout " + Hex(static_cast<uint32_t>(layout)) + " is beyond the level's layouts 0.." +
         Hex(static_cast<uint32_t>(std::max<int64_t>(last, 0)));
}

// Returns the reason as text, where ScreenLayoutPosition throws for the same range.
std::optional<std::string> ScreenRefusal(const GameLevel& level, int64_t screen) {
  const int64_t last = level.Value(LevelEntry::LastScreen);
  if (screen >= 0 && screen <= last) return std::nullopt;
  return "screen " + Hex(static_cast<uint32_t>(screen)) + " is outside the level's screens 0.." +
         Hex(static_cast<uint32_t>(std::max<int64_t>(last, 0)));
}

// A block has several kinds of edit, so the caller passes the last word; the names below have
// theirs fixed.
std::string BlockStepName(int block, const char* what) {
  return "Block " + Hex(static_cast<uint32_t>(block)) + " " + what;
}
std::string StructureStepName(int structure) {
  return "Structure " + Hex(static_cast<uint32_t>(structure)) + " Blocks";
}
std::string LayoutStepName(int layout) {
  return "Layout " + Hex(static_cast<uint32_t>(layout)) + " Paint";
}
std::string ScreenStepName(int screen) {
  return "Screen " + Hex(static_cast<uint32_t>(screen)) + " Layout";
}

}  // namespace kstv
