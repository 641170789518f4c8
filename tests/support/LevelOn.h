// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level API over a game image of a test's own, with only the entries a
// test names set (level 0; every other entry and the config store empty).
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "config/Common.h"
#include "game/GameImage.h"
#include "game/GameLevel.h"
#include "game/LevelTables.h"

namespace kstv::test {

class LevelOn {
 public:
  LevelOn(const GameImage& rom, std::initializer_list<std::pair<LevelEntry, int64_t>> entries)
      : rom_(rom) {
    for (const auto& [entry, value] : entries)
      tables_.LevelPtr[0][static_cast<size_t>(EntryNumber(entry))] = value;
  }
  GameLevel Level() const { return GameLevel(rom_, tables_, cfg_); }
  LevelTables& Tables() { return tables_; }

 private:
  const GameImage& rom_;
  LevelTables tables_;
  ConfigStore cfg_;
};

}  // namespace kstv::test
