// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the level uses one tile, block, structure or layout, through the
// chain the screens read: a tile → the blocks that hold it → the structures
// that hold those → the layout cells that hold those → the screens that show
// those layouts. Every number in ascending order, each once.
#include <cstdint>
#include <string>
#include <vector>

namespace kstv {

class GameLevel;

enum class UseKind : uint8_t { Tile, Block, Structure, Layout };

struct LayoutCell {
  uint8_t Layout = 0;
  int Row = 0, Column = 0;
  bool operator==(const LayoutCell&) const = default;
};

struct LevelUses {
  std::vector<uint8_t> Blocks, Structures;
  std::vector<LayoutCell> Cells;  // of layouts 0..E(17)
  std::vector<uint8_t> Layouts;   // those cells' layouts (none for a layout)
  std::vector<int> Screens;       // 0..E(16) that show one of Layouts
};

// The users of thing `number` of kind (reads checked).
LevelUses UsesOf(const GameLevel& level, UseKind kind, uint8_t number);
// "blocks 21 22; structures 0A; layouts 03; screens 0 1 5", or "no screen"
// when no screen reaches it.
std::string UsedByText(const LevelUses& uses);

}  // namespace kstv
