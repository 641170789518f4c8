// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ByteNames.h"

#include <array>
#include <cstdio>
#include <functional>

#include "game/DescribedRead.h"
#include "game/GameLevel.h"

namespace kstv {

namespace {

// Puts a changed byte of the image into the level's own terms. OwnerOfByte turns the file offset
// into a ROM position and looks for the first row of Tables whose range holds it; DescribeChange
// then hands the index within that table to the row's Namer, which words the change. Table starts
// and several lengths come from the level, so the same offset can read differently in another
// level.
std::string Byte2(uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

std::string Arrow(const std::string& from, const std::string& to) { return from + " → " + to; }

// A change of one table: its index's name and the change, from the byte's
// index in the table.
using Namer = std::string (*)(int64_t index, uint8_t old, uint8_t now);

// The tiles lie in four runs of 256, one per quarter: index 677 is block 0xA5 (165) in quarter 2.
std::string BlockTile(int64_t i, uint8_t old, uint8_t now) {
  return "block " + Hex(static_cast<uint32_t>(i % 256)) + " quarter " + std::to_string(i / 256) +
         ": tile " + Arrow(Byte2(old), Byte2(now));
}

// Names the nibbles that differ: 12 → 35 gives palette 2 → 5 and type 1 → 3, while 12 → 32 gives
// the type alone.
std::string BlockAttribute(int64_t i, uint8_t old, uint8_t now) {
  std::string parts;
  if ((old & 0x0F) != (now & 0x0F)) parts = "palette " + Arrow(Hex(old & 0x0F), Hex(now & 0x0F));
  if ((old & 0xF0) != (now & 0xF0)) {
    if (!parts.empty()) parts += ", ";
    parts += "type " + Arrow(Hex(old >> 4), Hex(now >> 4));
  }
  return "block " + Hex(static_cast<uint32_t>(i)) + " attribute: " + parts;
}

// Here a structure's four blocks lie side by side, unlike a block's tiles: index 42 is structure
// 0A, quarter 2.
std::string StructureBlock(int64_t i, uint8_t old, uint8_t now) {
  return "structure " + Byte2(static_cast<uint8_t>(i / 4)) + " quarter " + std::to_string(i % 4) +
         ": block " + Arrow(Byte2(old), Byte2(now));
}

// Index 2005 is 31 * 64 + 21, so layout 1F, row 2, column 5.
std::string LayoutCell(int64_t i, uint8_t old, uint8_t now) {
  return "layout " + Byte2(static_cast<uint8_t>(i / 64)) + " row " + std::to_string(i % 64 / 8) +
         " column " + std::to_string(i % 8) + ": structure " + Arrow(Byte2(old), Byte2(now));
}

std::string ScreenLayout(int64_t i, uint8_t old, uint8_t now) {
  return "screen " + Hex(static_cast<uint32_t>(i)) + ": layout " + Arrow(Byte2(old), Byte2(now));
}

// The word is a template argument so that each field gets a plain function that fits Namer. It has
// to be a named array: a string literal cannot be one.
template <const char* Field>
std::string EnemyField(int64_t i, uint8_t old, uint8_t now) {
  return "enemy " + std::to_string(i) + " " + Field + ": " + Arrow(Byte2(old), Byte2(now));
}
constexpr char ScreenWord[] = "screen", XWord[] = "X", YWord[] = "Y", TypeWord[] = "type";

// Sixteen colours, four to a palette, then four animation flags: index 7 is palette 1 colour 3,
// index 18 is flag 2.
std::string PaletteColour(int64_t i, uint8_t old, uint8_t now) {
  if (i >= 16)
    return "palette set animation flag " + std::to_string(i - 16) + ": " +
           Arrow(Byte2(old), Byte2(now));
  return "palette " + std::to_string(i / 4) + " colour " + std::to_string(i % 4) + ": " +
         Arrow(Byte2(old), Byte2(now));
}

std::string SpriteColour(int64_t i, uint8_t old, uint8_t now) {
  return "sprite palette " + std::to_string(i / 4) + " colour " + std::to_string(i % 4) + ": " +
         Arrow(Byte2(old), Byte2(now));
}

struct NamedTable {
  LevelEntry Entry;
  // Its length in bytes, from the level's numbers.
  int64_t (*Length)(const GameLevel& level);
  Namer Name;
};

int64_t Enemies(const GameLevel& l) { return l.Value(LevelEntry::LastEnemy) + 1; }

// The tables the editor edits, in the order a byte in two of them is named.
const std::array<NamedTable, 11> Tables{{
    {LevelEntry::BlockTiles, [](const GameLevel&) { return int64_t{1024}; }, &BlockTile},
    {LevelEntry::BlockAttributes, [](const GameLevel&) { return int64_t{256}; }, &BlockAttribute},
    {LevelEntry::Structures, [](const GameLevel&) { return int64_t{1024}; }, &StructureBlock},
    {LevelEntry::Layouts,
     [](const GameLevel& l) { return 64 * (l.Value(LevelEntry::LastLayout) + 1); }, &LayoutCell},
    {LevelEntry::Screens, [](const GameLevel& l) { return l.Value(LevelEntry::LastScreen) + 1; },
     &ScreenLayout},
    {LevelEntry::EnemyScreens, &Enemies, &EnemyField<ScreenWord>},
    {LevelEntry::EnemyXs, &Enemies, &EnemyField<XWord>},
    {LevelEntry::EnemyYs, &Enemies, &EnemyField<YWord>},
    {LevelEntry::EnemyTypes, &Enemies, &EnemyField<TypeWord>},
    {LevelEntry::PaletteSets, [](const GameLevel&) { return int64_t{20}; }, &PaletteColour},
    {LevelEntry::SpritePalettes, [](const GameLevel&) { return int64_t{16}; }, &SpriteColour},
}};

}  // namespace

std::optional<ByteOwner> OwnerOfByte(const GameLevel& level, FileOffset offset) {
  const RomPos pos = PosOfOffset(offset);
  for (const NamedTable& table : Tables) {
    const int64_t index = pos - level.Value(table.Entry);
    // A byte before the table gives a negative index. A table of 256 bytes at position 1000 holds
    // 1000 to 1255.
    if (index >= 0 && index < table.Length(level)) return ByteOwner{table.Entry, index};
  }
  return std::nullopt;
}

std::string DescribeChange(const GameLevel& level, FileOffset offset, uint8_t old, uint8_t now) {
  // Each entry has one row in Tables, so this finds the row OwnerOfByte matched.
  if (const std::optional<ByteOwner> owner = OwnerOfByte(level, offset))
    for (const NamedTable& table : Tables)
      if (table.Entry == owner->Table) return table.Name(owner->Index, old, now);
  return "not in a level table: " + Arrow(Byte2(old), Byte2(now));
}

}  // namespace kstv
