// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/SurfaceColours.h"

namespace kstv {

SurfaceColours ReadSurfaceColours(const GameImage& rom, const ColourTables& colours,
                                  RomPos paletteSet, RomPos spritePalettes) {
  // The sprite range starts at byte 1, so sprites[0] is colour 1 of the first palette.
  return ReadSurfaceColours(
      colours, rom.Range(paletteSet, 16, "the level's palette set (level table 15)"),
      rom.Range(spritePalettes + 1, 15, "the level's sprite palettes (level table 44)"));
}

SurfaceColours ReadSurfaceColours(const ColourTables& colours, std::span<const uint8_t> set,
                                  std::span<const uint8_t> sprites) {
  SurfaceColours out;
  for (int j = 0; j < 16; ++j) {
    const bool shared = j % 4 == 0;
    // Entries 4, 8 and 12 repeat set[0], whatever the set holds there; entry 5 takes set[5].
    const uint8_t c = set[shared ? 0 : j];
    out.Normal[j] = colours.NesColor[c];
    out.Dimmed[j] = colours.NesColorDim[c];
    out.Bright[j] = colours.NesColorBright[c];
    // Shifted by one: j = 1 reads sprites[0] and j = 15 reads sprites[14], the last. Entries 0, 4,
    // 8 and 12 are not assigned.
    if (!shared) out.Sprite[j] = colours.NesColor[sprites[j - 1]];
  }
  return out;
}

void SurfInit(const Picture& picture, Surface& surface, const GameImage& rom,
              const ColourTables& colours, RomPos paletteSet, RomPos spritePalettes) {
  // The colours are an argument, so a failed read throws before the inner SurfInit starts.
  SurfInit(picture, surface, ReadSurfaceColours(rom, colours, paletteSet, spritePalettes));
}

}  // namespace kstv
