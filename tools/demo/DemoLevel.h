#pragma once
// The level's blocks and screens as the demo designs them: blocks by key
// character, screen layouts as 16 x 16 rows of block keys.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo/DemoArt.h"

namespace kstv::demo {

// The block tables: tile numbers of quarter q of block n at 256 q + n, and one
// attribute byte per block (high nibble type, low nibble palette).
struct BlockSet {
  std::array<uint8_t, 1024> Tiles{};
  std::array<uint8_t, 256> Attributes{};
  std::map<char, uint8_t> ByKey;  // the block a layout character stands for
};

// All 256 blocks: the designed ones first, then the font, then the designed
// ones again in other palettes.
BlockSet MakeBlocks(const TileSheet& background);

// The sixteen block type names, type 0 first.
std::vector<std::string> BlockTypeNames();

// Screen layout n as 16 rows of 16 block keys, top row first.
const std::vector<std::array<std::string_view, 16>>& LayoutMaps();
// The layout of each screen, screen 0 first.
const std::vector<uint8_t>& ScreenLayouts();

}  // namespace kstv::demo
