// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo's sprite pattern art: a sheet shared by every level (pattern pages
// 0 and 1 of each: the hero, items and the common enemies) and one sheet per
// graphics set that a level's sections show, each of 128 tiles (two pattern
// pages). Sprite pixel value 0 is transparent.
#include <vector>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {

struct SpriteSheets {
  TileSheet Common{128};
  std::vector<TileSheet> Sets = std::vector<TileSheet>(SheetCount, TileSheet{128});  // by Sheet
};

SpriteSheets MakeSpriteSheets();

// The sheets of the caves' graphics sets, and of the peaks'.
void AddCaveSprites(SpriteSheets& sheets);
void AddPeaksSprites(SpriteSheets& sheets);

}  // namespace kstv::demo
