// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enemies on the Enemy Editor's screen picture: each enemy's sprite pieces
// drawn with their flips and palettes, or erased by copying back the pixels
// they cover from the clean background; and one pass over a screen's enemies
// that also gathers List1's items.
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "game/Enemies.h"
#include "game/GameLevel.h"
#include "render/KVR_Render.h"

namespace kstv {

// Draws every piece of an enemy whose table bytes and pieces are read already
// onto screen, or, with erase, copies the pixels they cover back from back.
void DrawEnemy(const GameLevel& level, const EnemyFields& enemy, const PieceRuns& pieces,
               Surface& screen, const Surface& back, bool erase);
// The same for enemy i. The chain is read whole first, so a chain that leads
// outside draws nothing.
void DrawEnemy(const GameLevel& level, int i, Surface& screen, const Surface& back, bool erase);

// List1's item of an enemy: type, Y, X.
using EnemyItem = std::array<uint8_t, 3>;

// What a pass over a screen's enemies leaves: the items in table order and
// the first failure it met.
struct EnemyPass {
  std::vector<EnemyItem> Items;
  std::exception_ptr Failure;
};

// Draws (or erases) every enemy the screen shows, enemies of one type sharing
// their chain; pass.Items is refilled. A failure of one enemy's drawing is
// kept in pass.Failure (the first one only) and the others are still drawn; a
// failure reading the enemy tables ends the pass there.
void ComposeEnemies(const GameLevel& level, int screen, Surface& screenSurface, const Surface& back,
                    bool erase, EnemyPass& pass);

}  // namespace kstv
