// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelStart.h"

#include <utility>

namespace kstv {

// Builds a level's start apart from the program, then moves it in. The graphics are read through
// the new tables, so those are computed first.
LevelStart PrepareLevel(const Program& program, int level) {
  LevelStart start;
  ComputeLevelTables(program.Cfg, program.CfgLabels, program.Level.Sources.ConfigFile,
                     program.RomImage, start.Level, level);
  start.Graphics = ReadSectionGraphics(LevelOf(program, start), program.Colours, 0);
  // ComputeLevelTables fills only the first 128 sprite addresses; the section's graphics supply
  // the other half.
  for (int n = 0; n < 128; ++n) start.Level.SprTileAddr[128 + n] = start.Graphics.SprTiles[n];
  start.Level.Sources.SpritePages = start.Graphics.Pages;
  return start;
}

void EnterLevel(Program& program, LevelStart start) {
  // Only start.Level is moved from, so start.Graphics can still be read below.
  program.Level = std::move(start.Level);
  program.CurSection = start.Graphics.Section;
  // The start values of the editing state (game/Program.h).
  program.CurScreen = 0;
  program.CurEnemy = 0;
  program.TileSelRow = program.TileSelCol = 0;
  program.TsaSelRow = program.TsaSelCol = 0;
  program.DumpPage = 0;
  program.DumpMode = 0;
  program.Anim = PalAnimState{};
}

}  // namespace kstv
