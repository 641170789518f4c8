// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen update's work on the program state (steps 1 to 6 of Update_Scrn;
// the main window adds the Enemy Editor's redraw): the section that holds
// CurScreen, its sprite pattern pages and its sprite palettes.
//
// Tables read (game/GameLevel.h): the section table and the section graphics
// table (entries 8 and 9), the sprite page pairs (2 bytes per graphics set, at
// the position config table 10 entry 0 gives) and the graphics sets' sprite
// palettes (entry 27, 8 bytes per set: palettes 2 and 3).
#include <array>
#include <cstdint>

#include "game/GameLevel.h"
#include "game/Program.h"

namespace kstv {

constexpr int SectionCount = 24;
constexpr int NoSection = SectionCount;  // a screen past the last section

// The section (0..23) that holds screen, counting screens through the
// sections in order; NoSection when none does.
int FindSection(const GameLevel& level, int screen);

// What a screen update sets, computed before anything is written.
struct SectionGraphics {
  int Section = 0;                                 // CurSection
  int GraphicsSet = 0;                             // g
  std::array<FileOffset, 128> SprTiles{};          // SprTileAddr[128..255]
  std::array<ImageByte, 2> Pages{};                // the sprite page pair they came from
  std::array<uint32_t, SectionEntries> Colours{};  // colour-table entries 72..87, palette layout
};

// Steps 1 to 5 and the colours of step 6 for screen, reading only. Raises a
// PositionError naming the table when a position lies outside the image or the
// config store.
SectionGraphics ReadSectionGraphics(const GameLevel& level, const ColourTables& colours,
                                    int screen);
// The same for the program's level and CurScreen.
SectionGraphics ReadSectionGraphics(const Program& program);

// The section's sprite tiles (SprTileAddr[128..255]) and the pages they came
// from into tables: a copy's, to draw another screen than CurScreen.
void ApplySectionTiles(LevelTables& tables, const SectionGraphics& graphics);

// Writes CurSection, SprTileAddr[128..255] and entries 72..87 of every surface
// the surface table gives the section's colours.
void ApplySectionGraphics(Program& program, const SectionGraphics& graphics);

// Both: the section's graphics in force, or, on a failure, nothing changed.
void UpdateScreenSection(Program& program);

}  // namespace kstv
