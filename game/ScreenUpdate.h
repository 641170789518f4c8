#pragma once
// The screen update's work on the program state (steps 1 to 6 of Update_Scrn;
// the main window adds the Enemy Editor's redraw): the section that holds
// CurScreen, its sprite pattern pages and its sprite palettes.
//
// Tables read (1-based positions):
//   E(8)  section table, 1 byte per section 0..23: low nibble = screens - 1
//   E(9)  section graphics table, 2 bytes per section: first byte = graphics set g
//   config table 10 entry 0: position of the sprite page pairs, 2 bytes per set
//   E(27) sprite palettes, 8 bytes per graphics set (palettes 2 and 3)
#include <array>
#include <cstdint>

#include "game/GameImage.h"
#include "game/Program.h"

namespace kstv {

constexpr int SectionCount = 24;
constexpr int NoSection = SectionCount;  // a screen past the last section

// The section (0..23) that holds screen, counting screens through the
// sections in order; NoSection when none does. sectionTable: position of E(8).
int FindSection(const GameImage& rom, RomPos sectionTable, int screen);

// What a screen update sets, computed before anything is written.
struct SectionGraphics {
  int Section = 0;                         // CurSection
  int GraphicsSet = 0;                     // g
  std::array<FileOffset, 128> SprTiles{};  // SprTileAddr[128..255]
  std::array<uint32_t, 16> Colours{};      // colour-table entries 72..87, palette layout
};

// Steps 1 to 5 and the colours of step 6 for CurScreen, reading only. Raises a
// PositionError naming the table when a position lies outside the image or the
// config store.
SectionGraphics ReadSectionGraphics(const Program& program);

// Writes CurSection, SprTileAddr[128..255] and entries 72..87 of SurfEnemScreen,
// SurfEnemPal and SurfEnemTile.
void ApplySectionGraphics(Program& program, const SectionGraphics& graphics);

// Both: the section's graphics in force, or, on a failure, nothing changed.
void UpdateScreenSection(Program& program);

}  // namespace kstv
