#include "game/LevelTables.h"

#include <string>

#include "game/GameLevel.h"

namespace kstv {

namespace {

constexpr RomPos Bank0Position = 17;  // bank b starts at 17 + 8192 * b
constexpr int64_t BankSize = 8192;
constexpr int64_t PageSize = 1024;
constexpr int64_t PatternSize = 16;
constexpr int TypeCodeTable = 3;

std::string LevelEntryName(int level, int k) {
  return "entry " + std::to_string(k) + " of the level " + std::to_string(level) +
         " table (config ID " + std::to_string(level) + ")";
}

// One pass over every level and entry, filling the entries whose type code is
// `type`; base is the bank position that type's values are relative to.
void FillEntriesOfType(const ConfigStore& cfg, LevelTables& level, int32_t type, RomPos base) {
  for (int lv = 0; lv < LevelCount; ++lv) {
    for (int k = 0; k < LevelEntryCount; ++k) {
      const int32_t t = cfg.Entry(TypeCodeTable, k, "the type codes (config ID 3)");
      if (t != type) continue;
      const int32_t v = cfg.Entry(lv, k, LevelEntryName(lv, k));
      level.LevelPtr[lv][k] = base + v;
    }
  }
}

}  // namespace

void ComputeLevelTables(const ConfigStore& cfg, const GameImage& rom, LevelTables& level) {
  level.CurLevel = 0;
  level.CurPalIdx = 0;
  level.LevelPtr = {};
  level.BankBase[0] = Bank0Position;

  FillEntriesOfType(cfg, level, 0, 0);
  FillEntriesOfType(cfg, level, 1, level.BankBase[0]);
  // The whole byte: a bank past the image's 64 is kept, and the positions it
  // leads to name themselves when they are read.
  const uint8_t bank = GameLevel(rom, level, cfg).Byte(LevelEntry::SecondBank, 0);
  level.BankBase[1] = Bank0Position + BankSize * bank;
  FillEntriesOfType(cfg, level, 2, level.BankBase[1]);

  const int cur = level.CurLevel;
  // Entries 25 and 2 are read as they stand, whatever their type codes say.
  const RomPos pages = level.BankBase[0] + cfg.Entry(cur, 25, LevelEntryName(cur, 25));
  const uint8_t p0 = rom.At(pages, "the first background pattern page (level table entry 25)");
  const uint8_t p1 = rom.At(pages + 1, "the second background pattern page (level table entry 25)");
  const FileOffset base = cfg.Entry(cur, 2, LevelEntryName(cur, 2));

  for (int n = 0; n < 128; ++n) {
    level.SprTileAddr[n] = base + PatternSize * n;
    level.BgTileAddr[n] = base + PageSize * p0 + PatternSize * n;
    level.BgTileAddr[128 + n] = base + PageSize * p1 + PatternSize * n;
  }
}

}  // namespace kstv
