// SPDX-License-Identifier: GPL-3.0-or-later
// The level API's entry table and checked read, and the one block decoder
// with its two ways of reading.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "config/Errors.h"
#include "game/Blocks.h"
#include "game/GameLevel.h"
#include "tests/support/EnemyLevel.h"

namespace kstv {
namespace {

using test::EnemyLevel;

// Covers three layers that build on one another: how each level entry is classified, what a read
// outside the image reports, and in which order the decoder hands on blocks and tiles. Each
// decoding or reading test builds its own EnemyLevel, and where it needs a failure it first moves
// one table pointer close to the image's end. DecodeAll flattens a decode into a plain list of
// calls, so the two ways of reading can be compared with a single equality.
TEST(LevelEntries, EachIsReadAsItsKind) {
  const std::pair<LevelEntry, EntryKind> kinds[] = {
      {LevelEntry::BlockTiles, EntryKind::Position},
      {LevelEntry::EnemyTypes, EntryKind::Position},
      {LevelEntry::LastScreen, EntryKind::Number},
      {LevelEntry::LastLayout, EntryKind::Number},
      {LevelEntry::LastEnemy, EntryKind::Number},
      {InSet(LevelEntry::ChainPageBase, 1), EntryKind::PageBase},
      {InSet(LevelEntry::OffsetPageBase, 0), EntryKind::PageBase},
      {InSet(LevelEntry::HeaderPointersHigh, 1), EntryKind::Position},
      {LevelEntry::SpritePalettes, EntryKind::Position},
  };
  for (const auto& [entry, kind] : kinds)
    EXPECT_EQ(LevelEntries[static_cast<size_t>(EntryNumber(entry))].Kind, kind)
        << EntryNumber(entry);
}

TEST(GameLevel, ACheckedReadNamesThePositionAndTheTableAndDescribesOnlyOnFailure) {
  EnemyLevel fixture;
  // Positions count from 1, so with an image of 524304 bytes the table starts at 524303 and only
  // offsets 0 and 1 lie inside.
  fixture.P().Level.LevelPtr[0][7] = GameImage::Size - 1;  // the screen table's last two bytes
  const GameLevel level = fixture.Level();
  int described = 0;
  auto describe = [&] {
    ++described;
    return std::string("screen 2's layout");
  };
  // Offset 1 reaches 524303 + 1 = 524304, the last valid position, so the description must not be
  // built.
  EXPECT_NO_THROW(level.Byte(LevelEntry::Screens, 1, describe));
  EXPECT_EQ(described, 0);
  struct Case {
    const char* Label;
    std::function<void()> Read;
    std::string Says;
  };
  // The first two cases reach the same bad position, 524305, but take the description from
  // different places. The run reports its whole range, although its first two bytes are inside.
  const Case cases[] = {
      {"by the accessor's name", [&] { level.ScreenLayout(2); },
       "level 0, entry 7 gives position 524303, and position 524305 is outside \"velbrand.nes\" "
       "(1..524304), for the layout of screen 2"},
      {"as described", [&] { level.Byte(LevelEntry::Screens, 2, describe); },
       "level 0, entry 7 gives position 524303, and position 524305 is outside \"velbrand.nes\" "
       "(1..524304), for screen 2's layout"},
      {"a run, by the entry's name", [&] { level.Run(LevelEntry::Screens, 0, 3); },
       "level 0, entry 7 gives position 524303, and positions 524303..524305 are outside "
       "\"velbrand.nes\" (1..524304), for the screen table"},
  };
  for (const Case& c : cases) {
    try {
      c.Read();
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const PositionError& e) {
      EXPECT_EQ(e.what(), c.Says) << c.Label;
    }
  }
  // Only the second case passes describe and fails, so one call is the total.
  EXPECT_EQ(described, 1);
}

// What the decoder hands on, call by call.
using Call = std::tuple<int, int, int, int>;  // row, column, quarter, block or tile

// Each block's record is followed by the records of its four tiles, because DecodeBlock runs
// inside the layout's callback. A row of -1 marks a tile, and its palette then takes the column's
// place.
template <class Source>
std::vector<Call> DecodeAll(const Source& source) {
  std::vector<Call> calls;
  DecodeLayout(source, [&](int r, int c, int q, uint8_t block) {
    calls.push_back({r, c, q, block});
    DecodeBlock(source, block, [&](int tq, uint8_t tile, int palette) {
      calls.push_back({-1, palette, tq, tile});
    });
  });
  return calls;
}

TEST(BlockDecoder, BothWaysOfReadingDecodeTheSameLayoutInDrawingOrder) {
  EnemyLevel fixture;
  const GameLevel level = fixture.Level();
  for (const uint8_t layout : {0, 3, 7}) {
    const WholeTables whole(level.BlockTileTable(), level.AttributeTable(),
                            level.StructureTable(256, "structures"),
                            level.LayoutStructures(layout));
    const std::vector<Call> calls = DecodeAll(whole);
    EXPECT_EQ(calls, DecodeAll(EachByte{level, layout})) << int{layout};
    // 64 structures of 4 blocks, each with 1 block record and 4 tile records, make 1280. The
    // indexing below relies on this size, so a mismatch ends the test.
    ASSERT_EQ(calls.size(), 64u * 4 * 5);
    // Structure (0, 1)'s first block follows structure (0, 0)'s four blocks.
    const auto [r, c, q, block] = calls[4 * 5];
    EXPECT_EQ(std::make_tuple(r, c, q), std::make_tuple(0, 1, 0));
    // A layout takes 64 bytes, so + 1 is its second structure. A structure takes 4 bytes, the
    // first of them its first block.
    const uint8_t structure = fixture.At(fixture.E(6) + 64 * layout + 1);
    EXPECT_EQ(block, fixture.At(fixture.E(5) + 4 * structure));
    // Its tiles: quarter q's at 256 q + block, all in the block's palette.
    for (int tq = 0; tq < 4; ++tq) {
      const auto [none, palette, quarter, tile] = calls[4 * 5 + 1 + tq];
      // The palette is the low four bits of the block's attribute byte.
      EXPECT_EQ(palette, fixture.At(fixture.E(4) + block) & 0x0F);
      EXPECT_EQ(quarter, tq);
      EXPECT_EQ(tile, fixture.At(fixture.E(3) + 256 * tq + block));
    }
  }
}

TEST(BlockDecoder, ReadingEachByteStopsAtTheFirstOneOutsideTheImage) {
  EnemyLevel fixture;
  // Quarters 0 and 1 of every block inside the image, 2 and 3 past its end.
  fixture.P().Level.LevelPtr[0][3] = GameImage::Size - 511;
  const GameLevel level = fixture.Level();
  std::vector<Call> calls;
  try {
    DecodeLayout(EachByte{level, 0}, [&](int r, int c, int q, uint8_t block) {
      calls.push_back({r, c, q, block});
      // The error thrown here passes through both nested callbacks, so no later block is visited.
      DecodeBlock(EachByte{level, 0}, block, [&](int tq, uint8_t tile, int) {
        calls.push_back({-1, 0, tq, tile});
      });
    });
    FAIL() << "no error";
  } catch (const PositionError& e) {
    // The table starts at 524304 - 511 = 523793, so quarter 1 ends exactly on the last byte and
    // quarter 2 starts at 524305.
    ASSERT_EQ(calls.size(), 3u);  // the first block, then its two tiles inside
    // The expected message is built from the block number recorded, so it doesn't depend on which
    // block the fixture's layout puts first.
    const int block = std::get<3>(calls[0]);
    EXPECT_EQ(e.what(), "level 0, entry 3 gives position 523793, and position " +
                            std::to_string(523793 + 512 + block) +
                            " is outside \"velbrand.nes\" (1..524304), for the tile of quarter 2 "
                            "of block " +
                            std::to_string(block));
  }
  EXPECT_EQ(std::get<2>(calls[2]), 1);
  // An attribute table in the place of the block tiles is refused on construction, before anything
  // is decoded.
  EXPECT_THROW(WholeTables(level.AttributeTable(), level.AttributeTable()), std::invalid_argument);
}

}  // namespace
}  // namespace kstv
