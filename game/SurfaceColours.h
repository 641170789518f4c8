#pragma once
// The colours a surface of the level starts with: the palette set's and the
// sprite palettes' colour numbers looked up in the colour tables.
#include "game/ColourTables.h"
#include "game/GameImage.h"
#include "render/KVR_Render.h"

namespace kstv {

// The palette set at paletteSet (16 colour numbers; colour 0 of each palette
// is the set's byte 0) and the sprite palettes at spritePalettes (bytes 1..15;
// byte 0 is never read). A PositionError names the table outside the image.
SurfaceColours ReadSurfaceColours(const GameImage& rom, const ColourTables& colours,
                                  RomPos paletteSet, RomPos spritePalettes);

// SurfInit with those colours, read before the surface changes: a table
// outside the image leaves it as it was.
void SurfInit(const Picture& picture, Surface& surface, const GameImage& rom,
              const ColourTables& colours, RomPos paletteSet, RomPos spritePalettes);

}  // namespace kstv
