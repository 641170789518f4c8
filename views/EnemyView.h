// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enemy Editor's pictures apart from the enemies (views/EnemyDrawing.h):
// ScreenPic, the screen's background dimmed; TilePic, the sprite tile sheet;
// PalPic, the sprite palette swatches.
#include "game/GameLevel.h"
#include "render/KVR_Render.h"

namespace kstv {

// The design of the Enemy Editor's screen picture, which its screen surfaces
// are made for.
constexpr PictureDesign EnemyScreenDesign{3920, 3930};

// The 1,024 background tiles of screen onto screenSurface in palette p + 4
// (the dimmed colours 16..31), each byte of the tables read as it is needed
// (a table that leaves the image stops the drawing there); then back := a
// copy of it (only the part enemy pieces can reach is copied: nothing else
// differs).
void ComposeEnemyScreen(const GameLevel& level, int screen, Surface& screenSurface, Surface& back);

// The 256 sprite tiles of SprTileAddr, 16 x 16 cells at scale 2, palette 18
// (colours 72..75).
void ComposeEnemyTiles(const GameLevel& level, Surface& surface);

// Swatches of colours 72..79: 30 x 30 squares every 32 pixels.
void ComposeEnemyPalettes(Surface& surface);

// The Enemy Editor's pictures of screen on level, with enemy `selected`'s
// fields, composed as its Update composes them but onto surfaces without
// pixels: every byte is read as Update reads it and nothing is written. Raises
// the first failure Update would report (one enemy's included). For a level
// not yet entered.
void TryEnemyPictures(const GameLevel& level, int screen, int selected);

}  // namespace kstv
