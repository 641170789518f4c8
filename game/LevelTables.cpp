// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelTables.h"

#include <stdexcept>
#include <string>

#include "game/GameLevel.h"

namespace kstv {

namespace {

constexpr int64_t BankSize = 8192;
constexpr int64_t PageSize = 1024;
constexpr int64_t PatternSize = 16;
constexpr int TypeCodeTable = 3;
constexpr int SpritePageTable = 10;  // read by the screen update; named here

std::string LevelEntryName(int level, int k) {
  return "entry " + std::to_string(k) + " of the level " + std::to_string(level) +
         " table (config ID " + std::to_string(level) + ")";
}

// Each entry's type code and value, and how the tables are named.
void RecordSources(const ConfigStore& cfg, const ConfigLabels& labels, std::string_view configFile,
                   LevelSources& sources) {
  sources = LevelSources{};
  sources.Known = true;
  sources.ConfigFile = configFile;
  const auto nameOf = [&](int id) {
    return TableName(labels, id, cfg.CfgIndex[static_cast<size_t>(id)]);
  };
  for (int lv = 0; lv < LevelCount; ++lv) {
    sources.Tables[lv] = nameOf(lv);
    for (int k = 0; k < LevelEntryCount; ++k)
      sources.Entries[lv][k] = {cfg.Entry(TypeCodeTable, k, "the type codes (config ID 3)"),
                                cfg.Entry(lv, k, LevelEntryName(lv, k))};
  }
  sources.PagePairs =
      "config ID " + std::to_string(SpritePageTable) + " (" + nameOf(SpritePageTable) + ")";
}

// One pass over every level and entry, filling the entries whose type code is
// `type`; base is the bank position that type's values are relative to.
void FillEntriesOfType(LevelTables& level, int32_t type, RomPos base) {
  for (int lv = 0; lv < LevelCount; ++lv)
    for (int k = 0; k < LevelEntryCount; ++k) {
      const EntrySource& e = level.Sources.Entries[lv][k];
      if (e.TypeCode == type) level.LevelPtr[lv][k] = base + e.Value;
    }
}

// Pattern page byte `n` (0 or 1) at pages, read as entry 25 leads there.
ImageByte PatternPage(const GameImage& rom, const LevelTables& level, RomPos pages, int n) {
  const RomPos at = pages + n;
  if (!GameImage::Inside(at, 1)) {
    const int cur = level.CurLevel;
    const EntrySource& e = level.Sources.Entries[cur][25];
    FailOutside(
        rom,
        EntryLead(level.Sources, cur, 25) + " gives position " + std::to_string(pages) + " (" +
            SignedHex(e.Value) + " from bank 0 at 17, whatever its type code)",
        pages, at, 1,
        n == 0 ? "the first background pattern page" : "the second background pattern page");
  }
  return {at, rom.At(at, {})};
}

}  // namespace

void ComputeLevelTables(const ConfigStore& cfg, const ConfigLabels& labels,
                        std::string_view configFile, const GameImage& rom, LevelTables& level,
                        int curLevel) {
  if (curLevel < 0 || curLevel >= LevelCount)
    throw std::invalid_argument("level " + std::to_string(curLevel) + " is outside 0..2");
  level.CurLevel = curLevel;
  level.CurPalIdx = 0;
  level.LevelPtr = {};
  level.BankBase[0] = Bank0Position;
  RecordSources(cfg, labels, configFile, level.Sources);

  FillEntriesOfType(level, 0, 0);
  FillEntriesOfType(level, 1, level.BankBase[0]);
  // The whole byte: a bank past the image's 64 is kept, and the positions it
  // leads to name themselves when they are read.
  const GameLevel current(rom, level, cfg);
  const uint8_t bank = current.Byte(LevelEntry::SecondBank, 0);
  level.Sources.SecondBank = {current.Position(LevelEntry::SecondBank, 0), bank};
  level.BankBase[1] = Bank0Position + BankSize * bank;
  FillEntriesOfType(level, 2, level.BankBase[1]);

  const int cur = level.CurLevel;
  // Entries 25 and 2 are read as they stand, whatever their type codes say.
  const RomPos pages = level.BankBase[0] + level.Sources.Entries[cur][25].Value;
  level.Sources.BgPages = {PatternPage(rom, level, pages, 0), PatternPage(rom, level, pages, 1)};
  const uint8_t p0 = level.Sources.BgPages[0].Value, p1 = level.Sources.BgPages[1].Value;
  const FileOffset base = level.Sources.Entries[cur][2].Value;

  for (int n = 0; n < 128; ++n) {
    level.SprTileAddr[n] = base + PatternSize * n;
    level.BgTileAddr[n] = base + PageSize * p0 + PatternSize * n;
    level.BgTileAddr[128 + n] = base + PageSize * p1 + PatternSize * n;
  }
}

void ComputeLevelTables(const ConfigStore& cfg, const GameImage& rom, LevelTables& level,
                        int curLevel) {
  ComputeLevelTables(cfg, ConfigLabels{}, ConfigFileName, rom, level, curLevel);
}

}  // namespace kstv
