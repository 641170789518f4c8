#include <gtest/gtest.h>

#include "config/Errors.h"
#include "game/GameLevel.h"
#include "game/LevelTables.h"

namespace kstv {
namespace {

// Config store with level tables at 100/200/300 and the type codes at 400.
struct LevelFixture {
  ConfigStore cfg;
  GameImage rom;
  LevelTables level;

  LevelFixture() {
    for (int id = 0; id < 3; ++id) cfg.CfgIndex[id] = static_cast<int16_t>(100 * (id + 1));
    cfg.CfgIndex[3] = 400;
    SetEntryAllLevels(26, 0, 5000);  // bank number byte at position 5000
    SetEntryAllLevels(25, 0, 0x40);  // page numbers at 17 + 0x40
    SetEntryAllLevels(2, 0, 0x20010);
    rom.Set(5000, 3, "bank");
    rom.Set(17 + 0x40, 4, "p0");
    rom.Set(17 + 0x41, 9, "p1");
  }
  void SetType(int k, int32_t type) { cfg.CfgData[400 + k] = type; }
  void SetEntry(int lv, int k, int32_t v) { cfg.CfgData[100 * (lv + 1) + k] = v; }
  void SetEntryAllLevels(int k, int32_t type, int32_t v) {
    SetType(k, type);
    for (int lv = 0; lv < 3; ++lv) SetEntry(lv, k, v);
  }
  void Compute() { ComputeLevelTables(cfg, rom, level); }
};

TEST(LevelTables, TypeCodesSelectPositionBankZeroBankOneOrEmpty) {
  LevelFixture f;
  f.SetEntryAllLevels(3, 0, 1234);
  f.SetEntryAllLevels(4, 1, 0x1000);
  f.SetEntryAllLevels(5, 2, 0x10);
  f.SetEntryAllLevels(6, 3, 999);
  f.SetEntry(2, 5, 0x20);  // level 2's own value, with level 0's bank
  f.Compute();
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
  f.rom.Set(5000, 0, "bank");
  f.Compute();
  EXPECT_EQ(f.level.BankBase[1], f.level.BankBase[0]);
}

// The bank byte is taken whole: a bank past the image's 64 gives positions
// past it, and reading the tables there names the position, never bank 0's.
TEST(LevelTables, ABankByteOf128OrMoreLeadsPastTheImageNotToBankZero) {
  for (const uint8_t bank : {uint8_t{0x80}, uint8_t{0xC3}, uint8_t{0xFF}}) {
    LevelFixture f;
    f.rom.Set(5000, bank, "bank");
    f.SetEntryAllLevels(5, 2, 0x10);
    f.Compute();
    const RomPos structures = 17 + 8192 * RomPos{bank} + 0x10;
    EXPECT_EQ(f.level.BankBase[1], 17 + 8192 * RomPos{bank}) << int{bank};
    EXPECT_EQ(f.level.LevelPtr[0][5], structures) << int{bank};
    try {
      GameLevel(f.rom, f.level, f.cfg).StructureTable(256, "the structure table");
      ADD_FAILURE() << int{bank} << ": no error";
    } catch (const PositionError& e) {
      EXPECT_NE(std::string(e.what()).find("position " + std::to_string(structures) + ".."),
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
  EXPECT_EQ(f.level.BgTileAddr[0], p + 1024 * 4);
  EXPECT_EQ(f.level.BgTileAddr[127], p + 1024 * 4 + 2032);
  EXPECT_EQ(f.level.BgTileAddr[128], p + 1024 * 9);
  EXPECT_EQ(f.level.BgTileAddr[255], p + 1024 * 9 + 16 * 127);
}

TEST(LevelTables, BankByteOutsideTheImageNamesEntry26) {
  LevelFixture f;
  f.SetEntryAllLevels(26, 0, 600000);
  try {
    f.Compute();
    FAIL() << "no error";
  } catch (const PositionError& e) {
    EXPECT_NE(std::string(e.what()).find("600000"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("entry 26"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kstv
