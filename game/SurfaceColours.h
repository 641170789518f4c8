// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours a surface of the level starts with: the palette set's and the
// sprite palettes' colour numbers looked up in the colour tables.
#include <cstdint>
#include <span>

#include "game/ColourTables.h"
#include "game/GameImage.h"
#include "render/KVR_Render.h"

namespace kstv {

// The palette set at paletteSet (16 colour numbers; colour 0 of each palette
// is the set's byte 0) and the sprite palettes at spritePalettes (bytes 1..15;
// byte 0 is never read). A PositionError names the table outside the image.
SurfaceColours ReadSurfaceColours(const GameImage& rom, const ColourTables& colours,
                                  RomPos paletteSet, RomPos spritePalettes);
// The same from the bytes already read: the set's 16 and the sprite palettes' 15.
SurfaceColours ReadSurfaceColours(const ColourTables& colours, std::span<const uint8_t> set,
                                  std::span<const uint8_t> sprites);

// SurfInit with those colours, read before the surface changes: a table
// outside the image leaves it as it was.
void SurfInit(const Picture& picture, Surface& surface, const GameImage& rom,
              const ColourTables& colours, RomPos paletteSet, RomPos spritePalettes);

}  // namespace kstv
