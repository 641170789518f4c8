// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/LevelMapView.h"

#include <string>

#include "config/Errors.h"
#include "game/ScreenUpdate.h"
#include "views/EnemyView.h"

namespace kstv {

int MapScreenCount(const GameLevel& level) {
  const int64_t last = level.Value(LevelEntry::LastScreen);
  if (last < 0)
    throw KstvError("the level has no screens (level table entry 16 is " + std::to_string(last) +
                    ")");
  if (last + 1 > MaxMapScreens)
    throw KstvError("the level has " + std::to_string(last + 1) +
                    " screens (level table entry 16); a map holds at most " +
                    std::to_string(MaxMapScreens));
  return static_cast<int>(last + 1);
}

MapScreens::MapScreens(const Program& program) : program_(program), picture_(EnemyScreenDesign) {
  SurfInit(picture_, screen_, program);
  SurfInit(picture_, back_, program);
}

std::exception_ptr MapScreens::Compose(int screen) {
  // The screen's own section, in a copy of the tables: the program's are
  // CurScreen's.
  LevelTables tables = program_.Level;
  const GameLevel level(program_.RomImage, tables, program_.Cfg);
  std::exception_ptr failure;
  bool sprites = true;
  try {
    const SectionGraphics graphics = ReadSectionGraphics(level, program_.Colours, screen);
    ApplySectionTiles(tables, graphics);
    for (int i = 0; i < SectionEntries; ++i)
      screen_.SetColour(FirstSectionEntry + i, graphics.Colours[i]);
  } catch (const KstvError&) {
    failure = std::current_exception();
    sprites = false;
  }
  try {
    ComposeEnemyScreen(level, screen, screen_, back_);
    if (sprites) {
      ComposeEnemies(level, screen, screen_, back_, false, pass_);
      if (!failure) failure = pass_.Failure;
    }
  } catch (const KstvError&) {
    if (!failure) failure = std::current_exception();
  }
  SurfBlit(picture_, screen_);
  return failure;
}

}  // namespace kstv
