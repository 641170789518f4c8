#pragma once
// The demo's sprite pattern art: a sheet shared by the whole level (pattern
// pages 0 and 1: the hero, items and the common enemies) and one sheet per
// sprite graphics set, each of 128 tiles (two pattern pages). Sprite pixel
// value 0 is transparent.
#include <array>

#include "tools/demo/DemoArt.h"

namespace kstv::demo {

constexpr int SpriteSetCount = 3;  // graphics sets with their own art: meadow, lake, castle

struct SpriteSheets {
  TileSheet Common{128};
  std::array<TileSheet, SpriteSetCount> Sets{TileSheet{128}, TileSheet{128}, TileSheet{128}};
};

SpriteSheets MakeSpriteSheets();

}  // namespace kstv::demo
