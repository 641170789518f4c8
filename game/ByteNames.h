// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a byte of the game image is to the current level, in the editor's own
// words, and what a change of it says: "block 21 attribute: palette 1 → 2",
// "enemy 3 X: 90 → 78", "layout 1F row 2 column 5: structure 0C → 2A". Block,
// structure, layout and screen numbers are hexadecimal, the enemy's index
// decimal, as the windows show them. A byte in no table the editor edits is
// "not in a level table".
#include <optional>
#include <string>

#include "game/GameImage.h"
#include "game/GameLevel.h"

namespace kstv {

// The level table a byte lies in, and its index there (the first table that
// holds it, in the order the tables are named).
struct ByteOwner {
  LevelEntry Table;
  int64_t Index;
};
std::optional<ByteOwner> OwnerOfByte(const GameLevel& level, FileOffset offset);

// The text of a change of the byte at offset from old to now.
std::string DescribeChange(const GameLevel& level, FileOffset offset, uint8_t old, uint8_t now);

}  // namespace kstv
