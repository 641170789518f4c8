// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor answers about a level: the use counts of its chain,
// against counts made here from the raw tables of each demo level, and the
// words of every kind of changed byte.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/ByteNames.h"
#include "game/ChangeList.h"
#include "game/LevelUsage.h"
#include "game/LevelUses.h"
#include "game/Startup.h"
#include "tools/demo/DemoData.h"

namespace kstv {
namespace {

// Builds the demo from memory, with one config line added to choose the level. The line starts
// with a newline so that it stands alone however the config ends.
std::unique_ptr<Program> LevelProgram(int level) {
  const DemoFiles demo = MakeDemoFiles();
  const std::string config = demo.Config + "\n%0=level" + std::to_string(level) + "\n";
  return StartProgram({{config.begin(), config.end()}, demo.Palette, demo.Image}, "/demo");
}

TEST(LevelUsage, CountsAreThoseOfTheRawTablesOnEveryDemoLevel) {
  for (int l = 0; l < 3; ++l) {
    SCOPED_TRACE("level " + std::to_string(l));
    const auto program = LevelProgram(l);
    const GameLevel level = LevelOf(*program);
    // A table's value is the position of its first entry, counted from 1, and an index counts from
    // 0. The -1 turns their sum into an offset into Bytes.
    const auto byte = [&](LevelEntry table, int64_t index) {
      return program->RomImage.Bytes()[static_cast<size_t>(level.Value(table) + index - 1)];
    };
    using enum LevelEntry;
    // Walked as a user would by hand: screens, then what each one shows.
    std::map<int, int> layouts, structures, blocks, tiles;
    // A set, because a layout shown on several screens adds its 64 cells to the structure counts
    // once, not once for each screen.
    std::set<int> shown;
    // LastScreen is the highest screen number, not a count, so the loop includes it.
    for (int s = 0; s <= level.Value(LastScreen); ++s) {
      ++layouts[byte(Screens, s)];
      shown.insert(byte(Screens, s));
    }
    for (const int n : shown)
      for (int cell = 0; cell < 64; ++cell) ++structures[byte(Layouts, 64 * n + cell)];
    // Each structure that occurs is taken once, whatever its own count. Its four blocks lie side
    // by side, so structure s starts at 4 * s.
    for (const auto& [s, count] : structures)
      for (int q = 0; q < 4; ++q) ++blocks[byte(Structures, 4 * s + q)];
    // Tiles are laid out the other way: one table of 256 blocks for each quarter, so quarter q of
    // block b is at 256 * q + b.
    for (const auto& [b, count] : blocks)
      for (int q = 0; q < 4; ++q) ++tiles[byte(BlockTiles, 256 * q + b)];

    const LevelUsage usage = CountUses(level);
    // Runs over the whole counted list, so a number missing from the map must have a count of 0.
    // Extra uses are caught as well as lost ones.
    const auto same = [](const char* kind, const auto& counted, const std::map<int, int>& by) {
      for (size_t n = 0; n < counted.size(); ++n) {
        const auto found = by.find(static_cast<int>(n));
        EXPECT_EQ(counted[n], found == by.end() ? 0u : static_cast<uint32_t>(found->second))
            << kind << " " << n;
      }
    };
    same("tile", usage.Tiles, tiles);
    same("block", usage.Blocks, blocks);
    same("structure", usage.Structures, structures);
    // The comparison goes no further than the counted list, so a list that is too short would pass
    // without this check of its length.
    ASSERT_EQ(usage.Layouts.size(), static_cast<size_t>(level.Value(LastLayout) + 1));
    same("layout", usage.Layouts, layouts);
    // The demo leaves some of each unused, and uses some.
    EXPECT_GT(std::count(usage.Blocks.begin(), usage.Blocks.end(), 0u), 0);
    EXPECT_LT(std::count(usage.Blocks.begin(), usage.Blocks.end(), 0u), 256);
  }
}

// What a thing is used by agrees with its count: none reach it exactly when
// its count is 0; and each user named does hold it.
TEST(LevelUses, TheUsersOfEachThingAgreeWithItsCount) {
  for (int l = 0; l < 3; ++l) {
    SCOPED_TRACE("level " + std::to_string(l));
    const auto program = LevelProgram(l);
    const GameLevel level = LevelOf(*program);
    const LevelUsage usage = CountUses(level);
    struct Kind {
      UseKind Use;
      const char* Name;
      // A view into usage, which must therefore outlive the kinds.
      std::span<const uint32_t> Counts;
    };
    const Kind kinds[] = {{UseKind::Tile, "tile", usage.Tiles},
                          {UseKind::Block, "block", usage.Blocks},
                          {UseKind::Structure, "structure", usage.Structures},
                          {UseKind::Layout, "layout", usage.Layouts}};
    for (const Kind& k : kinds)
      for (size_t n = 0; n < k.Counts.size(); ++n) {
        const LevelUses uses = UsesOf(level, k.Use, static_cast<uint8_t>(n));
        EXPECT_EQ(uses.Screens.empty(), k.Counts[n] == 0) << k.Name << " " << n;
      }
    const auto tiles = level.BlockTileTable();
    // Tile 1 stands as the sample. The table holds the four quarters 256 apart, so a block that
    // uses the tile has it in at least one of b, 256 + b, 512 + b and 768 + b.
    for (const uint8_t b : UsesOf(level, UseKind::Tile, 1).Blocks)
      EXPECT_TRUE(tiles[b] == 1 || tiles[256 + b] == 1 || tiles[512 + b] == 1 ||
                  tiles[768 + b] == 1)
          << "block " << int(b);
  }
}

TEST(LevelUses, TextNamesEachKind) {
  LevelUses uses;
  EXPECT_EQ(UsedByText(uses), "no screen");
  uses.Blocks = {0x21, 0x22};
  uses.Structures = {0x0A};
  // Kinds without a user are left out, except screens, whose absence is said even when blocks or
  // structures are named.
  EXPECT_EQ(UsedByText(uses), "blocks 21 22; structures 0A; no screen");
  uses.Layouts = {3};
  uses.Screens = {0, 1, 0x1A};
  // Numbers are hexadecimal. Layout 3 is padded to 03, but screens 0 and 1 are not padded.
  EXPECT_EQ(UsedByText(uses), "blocks 21 22; structures 0A; layouts 03; screens 0 1 1A");
}

TEST(ByteNames, EveryEditedTableInTheEditorsWords) {
  const auto program = LevelProgram(0);
  const GameLevel level = LevelOf(*program);
  using enum LevelEntry;
  // A table value plus an index is a position counted from 1, while DescribeChange takes an offset
  // counted from 0.
  const auto at = [&](LevelEntry table, int64_t index) {
    return OffsetOfPos(level.Value(table) + index);
  };
  struct Case {
    FileOffset Offset;
    uint8_t Old, New;
    const char* Says;
  };
  // Indexes are taken apart again: 64 * 3 + 8 * 2 + 5 = 213 is layout 3, row 2, column 5, and
  // palette index 6 = 4 * 1 + 2 is palette 1, colour 2. In an attribute the high digit is the type
  // and the low one the palette, and a half that did not change is not mentioned. Enemy numbers
  // are decimal, bytes hexadecimal.
  const Case cases[] = {
      {at(BlockTiles, 2 * 256 + 0x21), 0x89, 0x8A, "block 21 quarter 2: tile 89 → 8A"},
      {at(BlockAttributes, 0x21), 0x11, 0x12, "block 21 attribute: palette 1 → 2"},
      {at(BlockAttributes, 0x21), 0x12, 0x32, "block 21 attribute: type 1 → 3"},
      {at(BlockAttributes, 0x2B), 0x12, 0x33, "block 2B attribute: palette 2 → 3, type 1 → 3"},
      {at(Structures, 4 * 0x2A + 1), 0x21, 0x22, "structure 2A quarter 1: block 21 → 22"},
      {at(Layouts, 64 * 3 + 8 * 2 + 5), 0x0C, 0x2A, "layout 03 row 2 column 5: structure 0C → 2A"},
      {at(Screens, 7), 3, 4, "screen 7: layout 03 → 04"},
      {at(EnemyXs, 3), 0x90, 0x78, "enemy 3 X: 90 → 78"},
      {at(EnemyYs, 12), 0x10, 0x18, "enemy 12 Y: 10 → 18"},
      {at(EnemyTypes, 0), 1, 2, "enemy 0 type: 01 → 02"},
      {at(EnemyScreens, 1), 0, 1, "enemy 1 screen: 00 → 01"},
      {at(PaletteSets, 6), 0x0F, 0x21, "palette 1 colour 2: 0F → 21"},
      {at(SpritePalettes, 5), 0x0F, 0x21, "sprite palette 1 colour 1: 0F → 21"},
      {0, 1, 2, "not in a level table: 01 → 02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Says);
    EXPECT_EQ(DescribeChange(level, c.Offset, c.Old, c.New), c.Says);
  }
}

TEST(ChangeList, EachChangedByteOnceUnderTheLastStepThatWroteIt) {
  auto program = LevelProgram(0);
  GameImage& rom = program->RomImage;
  const GameLevel level = LevelOf(*program);
  const RomPos x3 = level.Value(LevelEntry::EnemyXs) + 3, y3 = level.Value(LevelEntry::EnemyYs) + 3;
  // The bytes before any step. Positions count from 1, hence the -1.
  const uint8_t x = rom.Bytes()[x3 - 1], y = rom.Bytes()[y3 - 1];
  {
    // The braces end each step before the next begins, so each Set belongs to the step around it.
    const EditStep step(rom.History(), "Move Enemy 3");
    rom.Set(x3, static_cast<uint8_t>(x + 1), "X");
    rom.Set(y3, static_cast<uint8_t>(y + 1), "Y");
  }
  {
    const EditStep step(rom.History(), "Enemy 3 X");
    // Writes the X byte a second time, which moves it from the first step to this one.
    rom.Set(x3, static_cast<uint8_t>(x + 2), "X");
  }
  {
    const EditStep step(rom.History(), "Enemy 3 Y");
    rom.Set(y3, y, "Y");  // back as it was: no change left
  }
  const std::vector<ChangeGroup> groups =
      ListChanges(level, rom.History(), program->RomImageAsRead.Bytes(), rom.Bytes());
  // "Move Enemy 3" has no byte left: its X now belongs to the later step and its Y is back at the
  // value read. The step that restored Y has none either.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].Step, "Enemy 3 X");
  ASSERT_EQ(groups[0].Bytes.size(), 1u);
  EXPECT_EQ(groups[0].Bytes[0].Offset, OffsetOfPos(x3));
  // Old is the byte as the image was read, x, and not the x + 1 that the second step replaced.
  EXPECT_EQ(groups[0].Bytes[0].Old, x);
  const std::string text = ChangesText(groups);
  // Each group's text opens with its step's name on a line of its own, and the changed bytes
  // follow.
  EXPECT_EQ(text.substr(0, text.find('\n')), "Enemy 3 X");
  EXPECT_NE(text.find("enemy 3 X: "), std::string::npos) << text;
}

}  // namespace
}  // namespace kstv
