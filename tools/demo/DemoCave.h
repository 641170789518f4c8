#pragma once
// The parts of level 1, the caves: an old mine, the lava depths below it and a
// crystal grotto, in eight screens.
#include <span>
#include <string>
#include <vector>

#include "tools/demo/DemoLevel.h"

namespace kstv::demo {

// Rock masses are drawn in the caves' layouts as one key per material; each
// one becomes the block of that material whose open sides face the open cave
// beside it.
struct RockMaterial {
  char Key;
  const char* Picture;  // pictures Picture_0 .. Picture_15, by open sides
  uint8_t Palette, Type;
};
std::span<const RockMaterial> CaveMaterials();

// The layouts as drawn, rock masses by material.
std::span<const LayoutMap> CaveDrawnLayouts();
std::span<const uint8_t> CaveScreens();

// The rock blocks the layouts use: material and open sides (bits 1 top, 2
// bottom, 4 left, 8 right).
struct RockUse {
  int Material, Sides;
  friend auto operator<=>(const RockUse&, const RockUse&) = default;
};
std::vector<RockUse> CaveRockUses();
// The picture of a rock block.
std::string RockPicture(const RockUse& use);

// The background tiles; those of the rock blocks drawn for the uses.
TileSheet MakeCaveTiles();

}  // namespace kstv::demo
