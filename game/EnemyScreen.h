#pragma once
// The Enemy Editor's pictures apart from the enemies: the screen background
// (dimmed), the sprite tile sheet and the sprite palette swatches.
//
// Screen tables (1-based positions): E(7) + screen: layout s; E(6) + 64 s + 8 r
// + c: structure t; E(5) + 4 t + 2 i + j: block b; E(4) + b: attribute (low
// nibble = palette p); E(3) + 256 q + b: tile of quarter q of block b.
#include "game/Program.h"

namespace kstv {

// The 1,024 background tiles of screen CurScreen on SurfEnemScreen, palette p +
// 4 (the dimmed colours 16..31); then SurfEnemBack := a copy of it (only the
// part enemy pieces can reach is copied: nothing else differs).
void DrawEnemScreen(Program& program);

// The 256 sprite tiles of SprTileAddr on SurfEnemTile, 16 x 16 cells at scale 2,
// palette 18 (colours 72..75).
void DrawSpriteSheet(Program& program);

// Swatches of colours 72..79 on SurfEnemPal: 30 x 30 squares every 32 pixels.
void DrawSpriteSwatches(Program& program);

}  // namespace kstv
