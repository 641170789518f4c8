// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copy and paste of the level's records: a block (its four tiles and its
// attribute byte), a structure (its four blocks), a layout (its 64
// structures) or an enemy (its type, X and Y). The clipboard holds the bytes
// in a form of our own (ClipMimeType) and a text naming them; a paste writes
// the same bytes onto the target of the same kind, whatever level or image
// they came from.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameLevel.h"
#include "game/Program.h"

namespace kstv {

enum class ClipKind : uint8_t { Block = 1, Structure, Layout, Enemy };

// A record and where it came from.
struct ClipPlace {
  ClipKind Kind = ClipKind::Block;
  int Number = 0;  // block, structure, layout or enemy
  bool operator==(const ClipPlace&) const = default;
};
struct Clip {
  ClipPlace From;
  std::vector<uint8_t> Bytes;  // in the order of ClipPositions
};

inline constexpr std::string_view ClipMimeType = "application/x-kestrova-record";

// The bytes of the record at place, in their order: a block's tiles
// (quarters 0..3) then its attribute; a structure's blocks (quarters 0..3);
// a layout's cells by rows; an enemy's type, X, Y. A PositionError names a
// table outside the image.
std::vector<RomPos> ClipPositions(const GameLevel& level, const ClipPlace& place);
Clip CopyRecord(const GameLevel& level, const ClipPlace& place);
// clip's bytes onto the record at place (of clip's kind; std::invalid_argument
// otherwise).
void PasteRecord(Program& program, const Clip& clip, const ClipPlace& place);
// "Paste Block 22" (numbers as the windows show them: hexadecimal, an enemy's decimal).
std::string PasteStepName(const ClipPlace& place);

// "block 21: tiles 89 8A 8B 8C, attribute 10".
std::string ClipText(const Clip& clip);
// The clipboard's bytes of clip, and back: anything but such bytes (another
// kind, another length) is no clip.
std::vector<uint8_t> ClipData(const Clip& clip);
std::optional<Clip> ParseClipData(std::span<const uint8_t> data);

}  // namespace kstv
