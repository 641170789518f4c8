// SPDX-License-Identifier: GPL-3.0-or-later
// Properties of the demo generator that the editor, the tests and the
// benchmarks rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/Enemies.h"
#include "game/GameImage.h"
#include "game/PalAnim.h"
#include "game/ScreenUpdate.h"
#include "game/Startup.h"
#include "tools/demo/DemoData.h"
#include "tools/demo/DemoMap.h"

namespace kstv {
namespace {

using demo::AnimOffsetsAt;
using demo::AnimRecordsAt;
using demo::AnimTriplesAt;

// The editor on the demo data started on level `level`: its label bound to
// config ID 0, which the editor reads as the current level's table.
std::unique_ptr<Program> LevelProgram(int level, const DemoOptions& options = {}) {
  const DemoFiles demo = MakeDemoFiles(options);
  const std::string config = demo.Config + "\n%0=level" + std::to_string(level) + "\n";
  return StartProgram({{config.begin(), config.end()}, demo.Palette, demo.Image}, "/demo");
}

// The level's own tables as runs of 1-based positions [first, end): the block,
// structure, layout, screen, section, enemy, palette and sprite palette tables,
// the bytes of entries 25 and 26 and the background patterns.
std::vector<std::pair<int64_t, int64_t>> OwnTables(const Program& p) {
  using enum LevelEntry;
  const GameLevel level = LevelOf(p);
  const int64_t screens = level.Value(LastScreen) + 1, layouts = level.Value(LastLayout) + 1,
                enemies = level.Value(LastEnemy) + 1;
  const std::pair<LevelEntry, int64_t> sized[] = {
      {BlockTiles, 1024},      {BlockAttributes, 256},      {Structures, 1024},
      {Layouts, 64 * layouts}, {Screens, screens},          {Sections, 24},
      {SectionGraphics, 50},   {EnemyScreens, enemies},     {EnemyXs, enemies},
      {EnemyYs, enemies},      {EnemyTypes, enemies},       {PaletteSets, 20},
      {SecondBank, 1},         {SectionSpritePalettes, 32}, {SpritePalettes, 16}};
  std::vector<std::pair<int64_t, int64_t>> runs;
  for (const auto& [entry, size] : sized)
    runs.emplace_back(level.Value(entry), level.Value(entry) + size);
  const int64_t pages = p.Level.BankBase[0] + p.Cfg.Entry(0, 25, "entry 25");
  runs.emplace_back(pages, pages + 2);
  for (const FileOffset tile : p.Level.BgTileAddr) runs.emplace_back(tile + 1, tile + 17);
  return runs;
}

// A start on level L reads what a start on level 0 reads once level L's table
// is bound to config ID 0: the same banks, tables, tiles and first section.
TEST(DemoData, AStartOnLevelLIsTheStartOnLevelLsTableBoundAsLevel0) {
  const DemoFiles demo = MakeDemoFiles();
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto started =
        StartProgram({{demo.Config.begin(), demo.Config.end()}, demo.Palette, demo.Image}, level);
    const auto bound = LevelProgram(level);
    const LevelTables &a = started->Level, &b = bound->Level;
    EXPECT_EQ(a.CurLevel, level);
    EXPECT_EQ(a.BankBase, b.BankBase);
    EXPECT_EQ(a.LevelPtr[level], b.LevelPtr[0]);
    EXPECT_EQ(a.BgTileAddr, b.BgTileAddr);
    EXPECT_EQ(a.SprTileAddr, b.SprTileAddr);
    const SectionGraphics ga = ReadSectionGraphics(*started), gb = ReadSectionGraphics(*bound);
    EXPECT_EQ(ga.Section, gb.Section);
    EXPECT_EQ(ga.SprTiles, gb.SprTiles);
    EXPECT_EQ(ga.Colours, gb.Colours);
    EXPECT_NE(a.BgTileAddr, LevelProgram(0)->Level.BgTileAddr);  // a level of its own
  }
}

TEST(DemoData, FilesHaveTheSizesTheProgramReads) {
  const DemoFiles files = MakeDemoFiles();
  EXPECT_EQ(static_cast<int64_t>(files.Image.size()), GameImage::Size);
  EXPECT_EQ(files.Palette.size(), 768u);
  EXPECT_EQ(files.Image[0], 'N');
  EXPECT_EQ(files.Image[3], 0x1A);
  EXPECT_FALSE(files.Config.empty());
}

TEST(DemoData, SameOptionsGiveTheSameBytes) {
  EXPECT_EQ(MakeDemoFiles().Image, MakeDemoFiles().Image);
  EXPECT_EQ(MakeDemoFiles().Config, MakeDemoFiles().Config);
  const DemoOptions crowded{.EnemiesOnScreenZero = 20};
  EXPECT_EQ(MakeDemoFiles(crowded).Image, MakeDemoFiles(crowded).Image);
  EXPECT_NE(MakeDemoFiles(crowded).Image, MakeDemoFiles().Image);
}

TEST(DemoData, PaletteHoldsSixtyFourDistinctColoursRepeated) {
  const std::vector<uint8_t> palette = MakeDemoFiles().Palette;
  std::set<std::vector<uint8_t>> colours;
  for (size_t n = 0; n < 64; ++n)
    colours.insert({palette[3 * n], palette[3 * n + 1], palette[3 * n + 2]});
  EXPECT_EQ(colours.size(), 64u);
  for (size_t n = 64; n < 256; ++n)
    for (size_t c = 0; c < 3; ++c)
      ASSERT_EQ(palette[3 * n + c], palette[3 * (n % 64) + c]) << "entry " << n;
}

// Each animated slot of the palette set leads, through the fixed offsets, to a
// record that rewrites colours inside one background palette with triples that
// lie before the record offset table. AnimateAllSlots animates all four, each
// with delay 0, so that every tick changes them all.
TEST(DemoData, AnimatedSlotsLeadToRecordsAtTheFixedOffsets) {
  for (const bool all : {false, true})
    for (int level = 0; level < demo::LevelCount; ++level) {
      const std::vector<uint8_t> image = MakeDemoFiles({.AnimateAllSlots = all}).Image;
      int animated = 0;
      for (int slot = 0; slot < 4; ++slot) {
        const uint8_t flag =
            image[static_cast<size_t>(demo::Places[level].PaletteSetsAt() + 16 + slot)];
        if (flag < 128) continue;
        ++animated;
        const size_t record = static_cast<size_t>(AnimRecordsAt) +
                              image[static_cast<size_t>(AnimOffsetsAt) + (flag - 128u)];
        const int last = image[record], delay = image[record + 1], first = image[record + 2];
        EXPECT_GE(last, 1) << "slot " << slot << ", all " << all;
        EXPECT_LE(first + 2, 15) << "slot " << slot << ", all " << all;
        if (all) {
          EXPECT_EQ(delay, 0) << "slot " << slot;
        }
        for (int f = 0; f <= last; ++f) {
          const int triple = image[record + 3 + static_cast<size_t>(f)];
          EXPECT_LE(AnimTriplesAt + 3 * triple + 2, AnimOffsetsAt - 1) << "slot " << slot;
        }
      }
      EXPECT_GE(animated, all ? 4 : 1) << "level " << level;
    }
}

// Levels 1 and 2 are places of their own: every table, the pattern pages
// included, lies inside the image and apart from level 0's.
TEST(DemoData, EachLevelHasTablesOfItsOwnInsideTheImage) {
  const auto level0 = OwnTables(*LevelProgram(0));
  for (int level = 1; level < demo::LevelCount; ++level) {
    const auto program = LevelProgram(level);
    for (const auto& [first, end] : OwnTables(*program)) {
      EXPECT_GE(first, 1) << "level " << level;
      EXPECT_LE(end, GameImage::Size + 1) << "level " << level;
      for (const auto& [first0, end0] : level0)
        ASSERT_TRUE(end <= first0 || end0 <= first)
            << "level " << level << " at position " << first << " meets level 0 at " << first0;
    }
  }
}

// Every enemy of each level is listed on its screen (no screen number below an
// earlier one), and every piece shows drawn art from the pages its screen's
// section sets.
TEST(DemoData, EveryEnemyOfEachLevelIsListedWithDrawnPieces) {
  for (int level = 0; level < demo::LevelCount; ++level) {
    auto program = LevelProgram(level);
    Program& p = *program;
    const GameLevel levelApi = LevelOf(p);
    std::vector<int> listed;
    for (int screen = 0; screen <= levelApi.Value(LevelEntry::LastScreen); ++screen) {
      p.CurScreen = screen;
      const SectionGraphics graphics = ReadSectionGraphics(p);
      for (const int i : EnemiesOnScreen(levelApi, screen)) {
        listed.push_back(i);
        const EnemySprite sprite = EnemyPieces(levelApi, ReadEnemy(levelApi, i).Type);
        for (const SpritePiece& piece : sprite.View()) {
          const FileOffset at = piece.Tile < 128 ? p.Level.SprTileAddr[piece.Tile]
                                                 : graphics.SprTiles[piece.Tile - 128u];
          const auto bytes = p.RomImage.Bytes().subspan(static_cast<size_t>(at), 16);
          EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; }))
              << "level " << level << ", enemy " << i << ", tile " << int{piece.Tile};
        }
      }
    }
    std::vector<int> all(static_cast<size_t>(levelApi.Value(LevelEntry::LastEnemy) + 1));
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(listed, all) << "level " << level;
    EXPECT_GE(all.size(), 10u) << "level " << level;
  }
}

// Each level plays animations of its own (records no other level's flags
// name), and within a few seconds every animated slot has changed colours.
TEST(DemoData, EachLevelsAnimationsAreItsOwnAndChangeColours) {
  std::set<int> named;
  for (int level = 0; level < demo::LevelCount; ++level) {
    auto program = LevelProgram(level);
    Program& p = *program;
    std::set<int> slots;
    for (int slot = 0; slot < PalAnimSlots; ++slot) {
      const uint8_t flag = LevelOf(p).AnimationFlag(slot);
      if (flag < 128) continue;
      slots.insert(slot);
      EXPECT_TRUE(named.insert(flag - 128).second) << "level " << level << ", slot " << slot;
    }
    EXPECT_GE(slots.size(), 2u) << "level " << level;
    std::set<int> changed;
    for (int tick = 0; tick < 200; ++tick)
      for (const int slot : slots) {
        const auto change = PalAnimStep(p, p.Anim, slot);
        if (!change) continue;
        for (int k = 0; k < 3; ++k) {
          const int entry = change->FirstEntry + k;
          ASSERT_LT(entry, 16) << "level " << level << ", slot " << slot;
          if (change->Colours[static_cast<size_t>(k)] !=
              p.RomImage.At(LevelOf(p).PaletteSetPosition() + entry, "colour"))
            changed.insert(slot);
        }
      }
    EXPECT_EQ(changed, slots) << "level " << level;
  }
}

// Enemies on screen 0 come first, so the screen column stays non-decreasing;
// the level never holds more than 255 enemies (unused table bytes are 0xFF).
TEST(DemoData, ExtraEnemiesGoOnScreenZeroUpToTheLimit) {
  auto screens = [](const DemoOptions& options) {
    const std::vector<uint8_t> image = MakeDemoFiles(options).Image;
    std::vector<uint8_t> column;
    for (int64_t i = 0;
         i < 256 && image[static_cast<size_t>(demo::Places[0].EnemyTableAt(0) + i)] != 0xFF; ++i)
      column.push_back(image[static_cast<size_t>(demo::Places[0].EnemyTableAt(0) + i)]);
    return column;
  };
  const std::vector<uint8_t> plain = screens({});
  EXPECT_GE(plain.size(), 16u);
  for (int extra : {10, 1000}) {
    const std::vector<uint8_t> column = screens({.EnemiesOnScreenZero = extra});
    const size_t expected = std::min<size_t>(plain.size() + static_cast<size_t>(extra), 255);
    EXPECT_EQ(column.size(), expected) << extra << " extra";
    EXPECT_TRUE(std::is_sorted(column.begin(), column.end())) << extra << " extra";
    EXPECT_EQ(
        std::count(column.begin(), column.end(), 0),
        std::count(plain.begin(), plain.end(), 0) + static_cast<long>(expected - plain.size()))
        << extra << " extra";
  }
  // Without the level's own enemies screen 0 holds exactly the extra ones.
  for (int extra : {0, 1, 255}) {
    const std::vector<uint8_t> column =
        screens({.EnemiesOnScreenZero = extra, .LevelEnemies = false});
    EXPECT_EQ(column, std::vector<uint8_t>(static_cast<size_t>(extra), 0)) << extra << " alone";
  }
}

}  // namespace
}  // namespace kstv
