// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-level address tables derived at start-up from the config store and
// the game image: bank bases, LevelPtr, and the tile pattern offsets, with
// where each came from (game/LevelSources.h).
#include <array>
#include <cstdint>
#include <string_view>

#include "config/Common.h"
#include "config/ConfigLabels.h"
#include "game/GameImage.h"
#include "game/LevelSources.h"

namespace kstv {

struct LevelTables {
  int CurLevel = 0;                  // the level shown, 0..2 (the Level menu chooses it)
  int CurPalIdx = 0;                 // palette set within the level, never changed
  std::array<RomPos, 2> BankBase{};  // positions of the two banks
  // LevelPtr[level][k]: position of table k of the level, or a plain number;
  // 0 where the type code is not 0, 1 or 2.
  std::array<std::array<int64_t, LevelEntryCount>, LevelCount> LevelPtr{};
  std::array<FileOffset, 256> BgTileAddr{};   // background pattern offsets
  std::array<FileOffset, 256> SprTileAddr{};  // 0..127 here, 128..255 by the screen update
  LevelSources Sources;                       // where the above came from, for messages
};

// Computes every member above with CurLevel := curLevel (0..2, else
// std::invalid_argument) and CurPalIdx := 0. Reads config tables 0..3 and,
// through the current level's entries 25 and 26, bytes of the image: the second
// bank the current level names applies to the type-2 entries of all three
// levels. What each entry locates is in game/GameLevel.h. labels and
// configFile name the config's tables and file in messages.
void ComputeLevelTables(const ConfigStore& cfg, const ConfigLabels& labels,
                        std::string_view configFile, const GameImage& rom, LevelTables& level,
                        int curLevel = 0);
// The same for a store not loaded from a file: its tables named by config ID.
void ComputeLevelTables(const ConfigStore& cfg, const GameImage& rom, LevelTables& level,
                        int curLevel = 0);

}  // namespace kstv
