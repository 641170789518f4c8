// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/Errors.h"
#include "game/GameLevel.h"
#include "game/LevelTables.h"

namespace kstv {
namespace {

// Config store with level tables at 100/200/300 and the type codes at 400.
struct LevelFixture {
  // A test changes the config or the image first and calls Compute afterwards; what it sets later
  // does not reach the computed tables until Compute runs again.
  ConfigStore cfg;
  GameImage rom;
  LevelTables level;

  LevelFixture() {
    // Each level has its own table of values, but the type codes at 400 are shared by the three
    // levels.
    for (int id = 0; id < 3; ++id) cfg.CfgIndex[id] = static_cast<int16_t>(100 * (id + 1));
    cfg.CfgIndex[3] = 400;
    SetEntryAllLevels(26, 0, 5000);  // bank number byte at position 5000
    // Type 0 takes the value as a position and entry 25 ignores its type, counting from bank 0 at
    // 17, so the two page bytes lie at 17 + 0x40 = 81 and at 82.
    SetEntryAllLevels(25, 0, 0x40);  // page numbers at 17 + 0x40
    // Entry 2 is the file offset of pattern page 0, from which the page numbers below are counted.
    SetEntryAllLevels(2, 0, 0x20010);
    // Bank 3 puts the second bank at 17 + 8192 * 3 = 24593.
    rom.Set(5000, 3, "bank");
    rom.Set(17 + 0x40, 4, "p0");
    rom.Set(17 + 0x41, 9, "p1");
  }
  void SetType(int k, int32_t type) { cfg.CfgData[400 + k] = type; }
  // Level 2's entry 5, for example, is cell 100 * 3 + 5 = 305.
  void SetEntry(int lv, int k, int32_t v) { cfg.CfgData[100 * (lv + 1) + k] = v; }
  // One type code serves all levels, so it is set once and only the value is repeated.
  void SetEntryAllLevels(int k, int32_t type, int32_t v) {
    SetType(k, type);
    for (int lv = 0; lv < 3; ++lv) SetEntry(lv, k, v);
  }
  void Compute() { ComputeLevelTables(cfg, rom, level); }
};

TEST(LevelTables, TypeCodesSelectPositionBankZeroBankOneOrEmpty) {
  LevelFixture f;
  f.SetEntryAllLevels(3, 0, 1234);
  // Type 1 counts from bank 0: 17 + 0x1000 = 4113.
  f.SetEntryAllLevels(4, 1, 0x1000);
  f.SetEntryAllLevels(5, 2, 0x10);
  // Type 3 gives no position, so the 999 must not show up and the pointer is 0.
  f.SetEntryAllLevels(6, 3, 999);
  f.SetEntry(2, 5, 0x20);  // level 2's own value, with level 0's bank
  f.Compute();
  // Type 2 counts from here: 24593 + 0x10 = 24609 for levels 0 and 1, and 24593 + 0x20 = 24625 for
  // level 2.
  const RomPos bank1 = 17 + 8192 * 3;
  EXPECT_EQ(f.level.BankBase[0], 17);
  EXPECT_EQ(f.level.BankBase[1], bank1);
  EXPECT_EQ(f.level.LevelPtr[0][3], 1234);
  EXPECT_EQ(f.level.LevelPtr[0][4], 4113);
  EXPECT_EQ(f.level.LevelPtr[0][5], bank1 + 0x10);
  EXPECT_EQ(f.level.LevelPtr[2][5], bank1 + 0x20);
  EXPECT_EQ(f.level.LevelPtr[1][6], 0);
}

TEST(LevelTables, BankNumberZeroMakesBothBanksEqual) {
  LevelFixture f;
  // 17 + 8192 * 0 is 17 again, so type 1 and type 2 entries count from the same place.
  f.rom.Set(5000, 0, "bank");
  f.Compute();
  EXPECT_EQ(f.level.BankBase[1], f.level.BankBase[0]);
}

// The bank byte is taken whole: a bank past the image's 64 gives positions
// past it, and reading the tables there names the position, never bank 0's.
TEST(LevelTables, ABankByteOf128OrMoreLeadsPastTheImageNotToBankZero) {
  // 0x80 is the telling value: with its top bit dropped it would become bank 0 and give a position
  // that looks valid.
  for (const uint8_t bank : {uint8_t{0x80}, uint8_t{0xC3}, uint8_t{0xFF}}) {
    LevelFixture f;
    f.rom.Set(5000, bank, "bank");
    f.SetEntryAllLevels(5, 2, 0x10);
    f.Compute();
    // RomPos{bank} widens the byte before the product. Bank 0xFF gives 17 + 8192 * 255 + 16 =
    // 2088993.
    const RomPos structures = 17 + 8192 * RomPos{bank} + 0x10;
    EXPECT_EQ(f.level.BankBase[1], 17 + 8192 * RomPos{bank}) << int{bank};
    EXPECT_EQ(f.level.LevelPtr[0][5], structures) << int{bank};
    try {
      // Compute accepts the far position without an error; the failure comes when the table is
      // read, here for 256 structures of 4 bytes.
      GameLevel(f.rom, f.level, f.cfg).StructureTable(256, "the structure table");
      ADD_FAILURE() << int{bank} << ": no error";
    } catch (const PositionError& e) {
      EXPECT_NE(std::string(e.what()).find("positions " + std::to_string(structures) + ".."),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(LevelTables, TileAddressesFollowPagesAndEntryTwo) {
  LevelFixture f;
  f.SetType(25, 2);  // entry 25 stays relative to bank 0 whatever its type says
  f.Compute();
  const FileOffset p = 0x20010;
  EXPECT_EQ(f.level.SprTileAddr[0], p);
  EXPECT_EQ(f.level.SprTileAddr[127], p + 16 * 127);
  // Each of the two page bytes serves 128 background tiles of 16 bytes, that is 2048 bytes or two
  // pages of 1024. Tile 127 is therefore still counted from page 4, at 16 * 127 = 2032, and tile
  // 128 starts again at page 9.
  EXPECT_EQ(f.level.BgTileAddr[0], p + 1024 * 4);
  EXPECT_EQ(f.level.BgTileAddr[127], p + 1024 * 4 + 2032);
  EXPECT_EQ(f.level.BgTileAddr[128], p + 1024 * 9);
  EXPECT_EQ(f.level.BgTileAddr[255], p + 1024 * 9 + 16 * 127);
}

// Each message names the config file, the level's table and the entry, the
// position it gives and how (its type code's bank, the image byte naming it).
TEST(LevelTables, APositionOutsideNamesTheEntryAndWhereItsValueCameFrom) {
  // Break spoils the config before the computation. Cases without a Read must fail inside Compute,
  // because it reads the bytes behind entries 25 and 26 itself; the others fail when the structure
  // table is read.
  struct Case {
    const char* Label;
    void (*Break)(LevelFixture&);
    std::function<void(LevelFixture&)> Read;  // after the computation, or null
    const char* Says;
  };
  // Asks for 256 structures, hence the 1024 positions in the messages, such as 0..1023.
  const auto structures = [](LevelFixture& f) {
    GameLevel(f.rom, f.level, f.cfg).StructureTable(256, "the structure table");
  };
  // All cases fail at level 0, whose table starts at cell 100 in the fixture, so they share this
  // beginning.
  const std::string lead = "\"kestrova.dat\": level 0 (config ID 0, cell 100), ";
  // Positions count from 1, so -17 from bank 0 at 17 gives 0, just before the image. For entry 25,
  // 524287 + 17 = 524304 is the last position: the first page byte can still be read and the
  // second, one further on, cannot.
  const Case cases[] = {
      {"entry 26, type 0", [](LevelFixture& f) { f.SetEntryAllLevels(26, 0, 600000); }, nullptr,
       "entry 26 gives position 600000, outside \"velbrand.nes\" (1..524304), for the bank "
       "number of the second bank"},
      {"entry 26, type 1", [](LevelFixture& f) { f.SetEntryAllLevels(26, 1, -17); }, nullptr,
       "entry 26 gives position 0 (-0x11 from bank 0 at 17), outside \"velbrand.nes\" "
       "(1..524304), for the bank number of the second bank"},
      {"entry 26, type 2", [](LevelFixture& f) { f.SetEntryAllLevels(26, 2, 5000); }, nullptr,
       "entry 26 gives position 0 (its type code 2 counts from the second bank, which this "
       "entry names), outside \"velbrand.nes\" (1..524304), for the bank number of the second "
       "bank"},
      {"entry 25, the second page",
       [](LevelFixture& f) { f.SetType(25, 2), f.SetEntry(0, 25, 524287); }, nullptr,
       "entry 25 gives position 524304 (0x7FFFF from bank 0 at 17, whatever its type code), and "
       "position 524305 is outside \"velbrand.nes\" (1..524304), for the second background "
       "pattern page"},
      {"a type-2 table in a bank past the image",
       [](LevelFixture& f) {
         // Bank 64 is the first past the image: 17 + 8192 * 64 = 524305, and 0x10 more gives
         // 524321, where the 1024 bytes start.
         f.rom.Set(5000, 0x40, "bank");
         f.SetEntryAllLevels(5, 2, 0x10);
       },
       structures,
       "entry 5 gives position 524321 (0x10 from bank 64 at 524305, named by the byte at offset "
       "0x1387 of \"velbrand.nes\"), and positions 524321..525344 are outside \"velbrand.nes\" "
       "(1..524304), for the structure table"},
      {"a type code that gives no position", [](LevelFixture& f) { f.SetEntryAllLevels(5, 7, 1); },
       structures,
       "entry 5 gives position 0 (its type code 7 gives no position), and positions 0..1023 are "
       "outside \"velbrand.nes\" (1..524304), for the structure table"},
  };
  for (const Case& c : cases) {
    LevelFixture f;
    c.Break(f);
    try {
      f.Compute();
      // An empty function counts as false, so cases that should have failed in Compute go straight
      // to the failure below.
      if (c.Read) c.Read(f);
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const PositionError& e) {
      // The whole message is compared, so a change of wording in the program has to be made here
      // too.
      EXPECT_EQ(e.what(), lead + c.Says) << c.Label;
    }
  }
}

// A pattern names the image byte that chose its page, or entry 2 for the sprite
// pages 0 and 1 that no byte chooses.
TEST(LevelTables, APatternOutsideNamesItsPageByteOrEntryTwo) {
  LevelFixture f;
  f.SetEntryAllLevels(2, 0, 0x60010);
  // Page 255 starts at 0x60010 + 1024 * 255 = 654352. Tile 3 adds 48, giving offset 654400, which
  // is position 654401 in the message.
  f.rom.Set(17 + 0x40, 0xFF, "p0");
  f.Compute();
  // The section's page pair, as the screen update leaves it: set 2's at 0x301.
  f.level.Sources.SpritePages = {ImageByte{0x301, 0xFF}, ImageByte{0x302, 0x01}};
  // Tile 130 is the third pattern of the section's first page, hence 16 * 2. The address is set by
  // hand because no screen update runs here, and it has to agree with the page byte 0xFF recorded
  // in Sources.
  f.level.SprTileAddr[130] = 0x60010 + 1024 * 0xFF + 16 * 2;
  const GameLevel level(f.rom, f.level, f.cfg);
  struct Case {
    const char* Label;
    std::function<void()> Read;
    const char* Says;
  };
  const Case cases[] = {
      {"background", [&] { level.BgPattern(3); },
       "\"velbrand.nes\": the byte at offset 0x50 gives background pattern page 255, counted from "
       "page 0 at file offset 0x60010 (entry 2 of level 0 in \"kestrova.dat\"), and positions "
       "654401..654416 are outside \"velbrand.nes\" (1..524304), for the pattern of background "
       "tile 3"},
      {"sprite of the section", [&] { level.SpritePattern(130); },
       "\"velbrand.nes\": the byte at offset 0x300 gives sprite pattern page 255, counted from "
       "page 0 at file offset 0x60010 (entry 2 of level 0 in \"kestrova.dat\"), and positions "
       "654385..654400 are outside \"velbrand.nes\" (1..524304), for the pattern of sprite tile "
       "130"},
  };
  for (const Case& c : cases) {
    try {
      c.Read();
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const PositionError& e) {
      EXPECT_EQ(e.what(), std::string(c.Says)) << c.Label;
    }
  }
  EXPECT_NO_THROW(level.BgPattern(200));  // p1's run lies inside

  // Sprite tile 5 lies at 0x7FFF0 + 16 * 5 = 524352, position 524353. Its page was chosen by no
  // image byte, so the message must name entry 2 of the config.
  f.SetEntryAllLevels(2, 0, 0x7FFF0);
  f.Compute();
  try {
    GameLevel(f.rom, f.level, f.cfg).SpritePattern(5);
    ADD_FAILURE() << "no error";
  } catch (const PositionError& e) {
    EXPECT_EQ(e.what(), std::string("\"kestrova.dat\": level 0 (config ID 0, cell 100), entry 2 "
                                    "gives pattern page 0 at file offset 0x7FFF0, and positions "
                                    "524353..524368 are outside \"velbrand.nes\" (1..524304), "
                                    "for the pattern of sprite tile 5"));
  }
}

}  // namespace
}  // namespace kstv
