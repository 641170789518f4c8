// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the level's palettes as the user changes them: a swatch
// picked in the TSA Table (an entry of the palette set) or in the Enemy
// Editor (an entry of the section's sprite palettes) takes the NES colour a
// press on the Palette Chart gives. After a change of those bytes every
// surface's colour entries are written again, as its creation and the screen
// update wrote them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/EditHistory.h"
#include "game/GameLevel.h"
#include "game/Program.h"

namespace kstv {

// The byte a picked entry names: of the palette set, LevelPtr(15) + 20 *
// CurPalIdx + entry (0..15; entry 0 of every palette is the set's byte 0, the
// shared background colour); of the sprite palettes, LevelPtr(27) + 8 *
// graphics set + entry (1..3, 5..7). A PositionError names it outside the image.
RomPos PaletteEntryPosition(const Program& program, const PickedColour& picked);
// "Palette Colour 6", "Sprite Colour 6": the undo step of a colour written.
std::string PaletteColourStepName(const PickedColour& picked);
// Whether the entry exists (0..15 of the set; 1..3, 5..7 of the sprite palettes).
bool IsPaletteEntry(const PickedColour& picked);
// The picked entry := colour (0..63).
void SetPaletteColour(Program& program, const PickedColour& picked, uint8_t colour);

// Whether edits touch the colours surfaces take: the palette set, the sprite
// palettes, or the section sprite palettes of the graphics sets.
bool TouchesColours(const GameLevel& level, std::span<const ByteEdit> edits);
// Every created surface's colour entries as its creation wrote them, then the
// section's sprite colours as the screen update wrote them; read first, so a
// table outside the image changes nothing.
void RecolourSurfaces(Program& program);
// The same for the surfaces the window (its object name) creates.
void RecolourSurfaces(Program& program, std::string_view window);

}  // namespace kstv
