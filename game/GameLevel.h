// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level API: what each of the 45 entries of a level's table locates, one
// checked read of those tables that names its cause when a byte lies outside
// the image (the config entry and where its value came from, LevelSources),
// and typed accessors for the records the pictures show. Every read of a level
// table goes through here. Positions are 1-based.
//
// E(k) is LevelPtr(CurLevel, k); the tables it locates:
//   E(3)  + 256 q + b         tile of quarter q of block b (0 top-left, 1 top-right,
//                             2 bottom-left, 3 bottom-right)
//   E(4)  + b                 attribute of block b: low nibble palette, high nibble type
//   E(5)  + 4 s + q           block of quarter q of structure s (quarters as above)
//   E(6)  + 64 n + 8 r + c    structure at row r, column c of screen layout n
//   E(7)  + screen            layout of the screen
//   E(8)  + k                 section k: low nibble = its screens - 1
//   E(9)  + 2 k               graphics set of section k
//   E(11..14) + i             enemy i's screen, X, Y and type
//   E(15) + 20 p              palette set p: 16 colour numbers, then 4 animation flags
//   E(16), E(17), E(19)       numbers: highest screen, highest layout, last enemy
//   E(26)                     the byte that holds the second bank's number
//   E(27) + 8 g               sprite palettes 2 and 3 of graphics set g
//   E(28..35), E(40..43)      the sprite chain's pointer tables (game/Enemies.h)
//   E(36..39)                 page bases of the sprite chain, in 256 bytes
//   E(44)                     the level's four sprite palettes
// Entries 2 and 25 are taken from the config table as they stand
// (game/LevelTables.h); the others are not read.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/Common.h"
#include "game/DescribedRead.h"
#include "game/GameImage.h"
#include "game/LevelTables.h"
#include "render/KVR_Render.h"

namespace kstv {

// How the program uses an entry's value.
enum class EntryKind : uint8_t {
  Unread,      // never read
  FromConfig,  // read from the config table directly, whatever its type code
  Position,    // a table's position in the image
  Number,      // a plain number
  PageBase,    // a page base, in units of 256 bytes
};

// The entries the program reads through LevelPtr, by what they locate. The
// sprite chain's entries come in pairs, table set 0 then 1: InSet names the
// second.
enum class LevelEntry : uint8_t {
  BlockTiles = 3,
  BlockAttributes = 4,
  Structures = 5,
  Layouts = 6,
  Screens = 7,
  Sections = 8,
  SectionGraphics = 9,
  EnemyScreens = 11,
  EnemyXs = 12,
  EnemyYs = 13,
  EnemyTypes = 14,
  PaletteSets = 15,
  LastScreen = 16,
  LastLayout = 17,
  LastEnemy = 19,
  SecondBank = 26,
  SectionSpritePalettes = 27,
  FramePointersLow = 28,    // 28, 29
  FramePointersHigh = 30,   // 30, 31
  OffsetPointersLow = 32,   // 32, 33
  OffsetPointersHigh = 34,  // 34, 35
  ChainPageBase = 36,       // 36, 37: type headers and frame records
  OffsetPageBase = 38,      // 38, 39: offset tables
  HeaderPointersLow = 40,   // 40, 41
  HeaderPointersHigh = 42,  // 42, 43
  SpritePalettes = 44,
};

constexpr int EntryNumber(LevelEntry entry) { return static_cast<int>(entry); }
// The entry of table set `set` (0 or 1) of a pair.
constexpr LevelEntry InSet(LevelEntry first, int set) {
  return static_cast<LevelEntry>(EntryNumber(first) + set);
}

struct LevelEntryInfo {
  EntryKind Kind;
  // What a failed read was for, unless the read names it more closely; the
  // message names the entry and where its value came from itself.
  const char* Table;
};

// Every entry 0..44 of a level's table.
// clang-format off
inline constexpr std::array<LevelEntryInfo, LevelEntryCount> LevelEntries{{
    /*  0 */ {EntryKind::Unread,     "an entry not read"},
    /*  1 */ {EntryKind::Unread,     "an entry not read"},
    /*  2 */ {EntryKind::FromConfig, "the pattern page 0 offset"},
    /*  3 */ {EntryKind::Position,   "the block tile table"},
    /*  4 */ {EntryKind::Position,   "the block attribute table"},
    /*  5 */ {EntryKind::Position,   "the structure table"},
    /*  6 */ {EntryKind::Position,   "the layout table"},
    /*  7 */ {EntryKind::Position,   "the screen table"},
    /*  8 */ {EntryKind::Position,   "the section table"},
    /*  9 */ {EntryKind::Position,   "the section graphics table"},
    /* 10 */ {EntryKind::Unread,     "an entry not read"},
    /* 11 */ {EntryKind::Position,   "the enemies' screen numbers"},
    /* 12 */ {EntryKind::Position,   "the enemies' X positions"},
    /* 13 */ {EntryKind::Position,   "the enemies' Y positions"},
    /* 14 */ {EntryKind::Position,   "the enemies' types"},
    /* 15 */ {EntryKind::Position,   "the palette sets"},
    /* 16 */ {EntryKind::Number,     "the highest screen number"},
    /* 17 */ {EntryKind::Number,     "the highest layout number"},
    /* 18 */ {EntryKind::Unread,     "an entry not read"},
    /* 19 */ {EntryKind::Number,     "the index of the last enemy"},
    /* 20 */ {EntryKind::Unread,     "an entry not read"},
    /* 21 */ {EntryKind::Unread,     "an entry not read"},
    /* 22 */ {EntryKind::Unread,     "an entry not read"},
    /* 23 */ {EntryKind::Unread,     "an entry not read"},
    /* 24 */ {EntryKind::Unread,     "an entry not read"},
    /* 25 */ {EntryKind::FromConfig, "the background pattern pages"},
    /* 26 */ {EntryKind::Position,   "the bank number of the second bank"},
    /* 27 */ {EntryKind::Position,   "the sprite palettes of the graphics sets"},
    /* 28 */ {EntryKind::Position,   "the frame pointers' low bytes, set 0"},
    /* 29 */ {EntryKind::Position,   "the frame pointers' low bytes, set 1"},
    /* 30 */ {EntryKind::Position,   "the frame pointers' high bytes, set 0"},
    /* 31 */ {EntryKind::Position,   "the frame pointers' high bytes, set 1"},
    /* 32 */ {EntryKind::Position,   "the offset table pointers' low bytes, set 0"},
    /* 33 */ {EntryKind::Position,   "the offset table pointers' low bytes, set 1"},
    /* 34 */ {EntryKind::Position,   "the offset table pointers' high bytes, set 0"},
    /* 35 */ {EntryKind::Position,   "the offset table pointers' high bytes, set 1"},
    /* 36 */ {EntryKind::PageBase,   "the type headers' and frames' page base, set 0"},
    /* 37 */ {EntryKind::PageBase,   "the type headers' and frames' page base, set 1"},
    /* 38 */ {EntryKind::PageBase,   "the offset tables' page base, set 0"},
    /* 39 */ {EntryKind::PageBase,   "the offset tables' page base, set 1"},
    /* 40 */ {EntryKind::Position,   "the type header pointers' low bytes, set 0"},
    /* 41 */ {EntryKind::Position,   "the type header pointers' low bytes, set 1"},
    /* 42 */ {EntryKind::Position,   "the type header pointers' high bytes, set 0"},
    /* 43 */ {EntryKind::Position,   "the type header pointers' high bytes, set 1"},
    /* 44 */ {EntryKind::Position,   "the level's sprite palettes"},
}};
// clang-format on

constexpr const char* TilePatternWhat = "a tile pattern (16 bytes from its file offset)";

// The current level as the game image, the level tables and the config store
// give it; refers to all three, copies nothing.
class GameLevel {
 public:
  GameLevel(const GameImage& rom, const LevelTables& tables, const ConfigStore& cfg)
      : rom_(&rom), tables_(&tables), cfg_(&cfg) {}

  const GameImage& Rom() const { return *rom_; }
  const LevelTables& Tables() const { return *tables_; }
  const ConfigStore& Cfg() const { return *cfg_; }

  // E(entry): a table's position, or the number or page base the entry holds.
  int64_t Value(LevelEntry entry) const {
    return tables_
        ->LevelPtr[static_cast<size_t>(tables_->CurLevel)][static_cast<size_t>(EntryNumber(entry))];
  }
  // Position of byte `index` of the table at entry; not checked (writes check).
  RomPos Position(LevelEntry entry, int64_t index) const { return Value(entry) + index; }

  // The checked read: count bytes of the table at entry from its byte `index`,
  // checked once. A PositionError names the config file, the level's table
  // and the entry with the position it gives (and the image byte that chose
  // its bank), the positions read, and what they are for: as LevelEntries
  // names it, as `what` does, or as describe() does (called only when the
  // read fails).
  std::span<const uint8_t> Run(LevelEntry entry, int64_t index, int64_t count) const {
    return Run(entry, index, count, TableName(entry));
  }
  std::span<const uint8_t> Run(LevelEntry entry, int64_t index, int64_t count,
                               std::string_view what) const {
    const RomPos first = Position(entry, index);
    if (!GameImage::Inside(first, count)) FailEntry(entry, first, count, what);
    return rom_->Range(first, count, {});
  }
  template <std::invocable Describe>
  std::span<const uint8_t> Run(LevelEntry entry, int64_t index, int64_t count,
                               const Describe& describe) const {
    const RomPos first = Position(entry, index);
    if (!GameImage::Inside(first, count)) FailEntry(entry, first, count, describe());
    return rom_->Range(first, count, {});
  }
  uint8_t Byte(LevelEntry entry, int64_t index) const {
    return Run(entry, index, 1, TableName(entry))[0];
  }
  uint8_t Byte(LevelEntry entry, int64_t index, std::string_view what) const {
    return Run(entry, index, 1, what)[0];
  }
  template <std::invocable Describe>
  uint8_t Byte(LevelEntry entry, int64_t index, const Describe& describe) const {
    return Run(entry, index, 1, describe)[0];
  }

  // `"kestrova.dat": level 0 (label "level0"), entry 3 gives position 16401
  // (0x0 from bank 2 at 16401, named by the byte at offset 0x112 of
  // "velbrand.nes")`: where E(entry) came from, the start of a message.
  std::string EntryCause(LevelEntry entry) const;

  // The block tile table (1,024 bytes: tile of quarter q of block b at 256 q +
  // b) and the block attribute table (256 bytes), each checked whole.
  std::span<const uint8_t> BlockTileTable() const;
  std::span<const uint8_t> AttributeTable() const;
  // The first `structures` records of the structure table, four bytes each.
  std::span<const uint8_t> StructureTable(int structures, std::string_view what) const;
  // The 64 structure numbers of screen layout `layout`, row by row.
  std::span<const uint8_t> LayoutStructures(uint8_t layout) const;
  // The layout screen `screen` shows.
  uint8_t ScreenLayout(int64_t screen) const;
  // Where the current palette set lies, its 16 colour numbers, and its
  // animation flag `slot` (0..3).
  RomPos PaletteSetPosition() const;
  std::span<const uint8_t> PaletteSetColours() const;
  uint8_t AnimationFlag(int slot) const;
  // Colours 1..15 of the level's four sprite palettes (colour 0 is not read).
  std::span<const uint8_t> SpritePaletteColours() const;

  // The patterns of background tile `tile` and sprite tile `tile` (through
  // BgTileAddr and SprTileAddr); a pattern outside names the entry and the
  // image byte of its page.
  Pattern BgPattern(uint8_t tile) const {
    const FileOffset at = tables_->BgTileAddr[tile];
    if (!GameImage::Inside(PosOfOffset(at), 16)) FailPattern(false, tile);
    return PatternAt(at);
  }
  Pattern SpritePattern(uint8_t tile) const {
    const FileOffset at = tables_->SprTileAddr[tile];
    if (!GameImage::Inside(PosOfOffset(at), 16)) FailPattern(true, tile);
    return PatternAt(at);
  }
  // The 16 bytes at file offset `offset`.
  Pattern PatternAt(FileOffset offset) const {
    return Pattern(rom_->Range(PosOfOffset(offset), 16, TilePatternWhat).data(), 16);
  }

  static constexpr const char* TableName(LevelEntry entry) {
    return LevelEntries[static_cast<size_t>(EntryNumber(entry))].Table;
  }

 private:
  [[noreturn]] void FailEntry(LevelEntry entry, RomPos first, int64_t count,
                              std::string_view what) const;
  [[noreturn]] void FailPattern(bool sprite, uint8_t tile) const;

  const GameImage* rom_;
  const LevelTables* tables_;
  const ConfigStore* cfg_;
};

}  // namespace kstv
