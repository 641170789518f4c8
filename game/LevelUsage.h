// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the level uses its tiles, blocks, structures and layouts, through the
// chain the screens reach: each screen 0..E(16) shows one layout; each layout
// a screen shows holds 64 structures; each structure a layout holds, four
// blocks; each block a structure holds, four tiles. A use count is how often
// a thing stands in what is reached (a layout: the screens that show it;
// a structure: the cells of the layouts shown, each layout once; a block: the
// quarters of the structures used; a tile: the quarters of the blocks used);
// a count of 0 is a thing no screen reaches.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kstv {

class GameLevel;

struct LevelUsage {
  std::array<uint32_t, 256> Tiles{}, Blocks{}, Structures{};
  std::vector<uint32_t> Layouts;  // 0..E(17)
};

// The counts of the level's chain (reads checked: a table outside the image is
// a PositionError naming it).
LevelUsage CountUses(const GameLevel& level);
// `usage`'s text: per kind a heading, a line per number with its count, then
// the unused numbers.
std::string UsageText(const LevelUsage& usage);

}  // namespace kstv
