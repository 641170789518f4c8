// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unsaved edits by what they are: every byte that differs from the image
// as opened, once, under the last step of the history that wrote it, in the
// order of the steps, each line its offset, old → new and what the byte is
// (game/ByteNames.h).
#include <span>
#include <string>
#include <vector>

#include "game/GameImage.h"

namespace kstv {

class EditHistory;
class GameLevel;

struct ChangedByte {
  FileOffset Offset = 0;
  uint8_t Old = 0, New = 0;
  std::string What;  // "block 21 attribute: palette 1 → 2"
};

struct ChangeGroup {
  std::string Step;  // the step's name; "" for bytes of no step (a diff)
  std::vector<ChangedByte> Bytes;
};

// The bytes of now that differ from asRead, grouped by the applied step of
// history that last wrote each.
std::vector<ChangeGroup> ListChanges(const GameLevel& level, const EditHistory& history,
                                     std::span<const uint8_t> asRead, std::span<const uint8_t> now);
// The same for two images with no history: one group, by offset.
std::vector<ChangeGroup> ListDifferences(const GameLevel& level, std::span<const uint8_t> from,
                                         std::span<const uint8_t> to);
// The groups as text: a step's name on a line of its own, then a line per
// byte: "  0x8431: 10 → 12  block 21 attribute: palette 0 → 2".
std::string ChangesText(const std::vector<ChangeGroup>& groups);

}  // namespace kstv
