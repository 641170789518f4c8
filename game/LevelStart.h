// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing a level: a start on the image as edited with CurLevel = L. What the
// start computes from the image is computed first, reading only, so that a
// level whose tables leave the image changes nothing; entering it then puts
// the editing state back to its start values. The edits and the edit history
// stay, and the config and palette are not read again.
#include "game/Program.h"
#include "game/ScreenUpdate.h"

namespace kstv {

// A level's start, computed and not yet in force.
struct LevelStart {
  LevelTables Level;         // with the section graphics of screen 0 in SprTileAddr[128..255]
  SectionGraphics Graphics;  // the first screen update's, for screen 0
};

// The level tables of level (0..2) and the section graphics of its screen 0.
// Raises a PositionError naming the level's entry or table when one lies
// outside the image or the config store.
LevelStart PrepareLevel(const Program& program, int level);

// The level through its start's tables (for a look at what it shows before
// it is entered).
inline GameLevel LevelOf(const Program& program, const LevelStart& start) {
  return GameLevel(program.RomImage, start.Level, program.Cfg);
}

// Puts start in force: the level tables, and CurScreen, CurSection, CurEnemy,
// the tile and block selections, the dump's page and view and the palette
// animation's counters at their start values. The surfaces are the windows'
// to make again; the section's colours are the next screen update's.
void EnterLevel(Program& program, LevelStart start);

}  // namespace kstv
