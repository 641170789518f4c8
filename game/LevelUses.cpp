// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelUses.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "game/DescribedRead.h"
#include "game/GameLevel.h"

namespace kstv {

namespace {

using Set = std::array<bool, 256>;

// Walking the set upwards is what makes the lists ascending and free of duplicates.
std::vector<uint8_t> Numbers(const Set& set) {
  std::vector<uint8_t> out;
  for (int n = 0; n < 256; ++n)
    if (set[n]) out.push_back(static_cast<uint8_t>(n));
  return out;
}

// The things of a table of four-byte records whose quarters name one of `of`.
Set Holding(std::span<const uint8_t> tiles, bool byQuarterRows, const Set& of) {
  // byQuarterRows tells how the records lie: for record 33, quarter 2 is byte 512 + 33 = 545 when
  // true (block tiles) and byte 132 + 2 = 134 when false (structures). A record that matches in
  // several quarters is still marked once.
  Set out{};
  for (int n = 0; n < 256; ++n)
    for (int q = 0; q < 4; ++q)
      if (of[byQuarterRows ? tiles[256 * q + n] : tiles[4 * n + q]]) out[n] = true;
  return out;
}

template <class T>
std::string Listed(const char* name, const std::vector<T>& numbers, bool hex) {
  // An empty list gives an empty text, not a bare name, so that UsedByText can leave out the part
  // and its separator.
  if (numbers.empty()) return "";
  std::string text = name;
  for (const T n : numbers) {
    char one[8];
    std::snprintf(one, sizeof one, hex ? " %02X" : " %X", static_cast<unsigned>(n));
    text += one;
  }
  return text;
}

}  // namespace

// Climbs from the thing to its users: start marks the number in the set of its own kind, and each
// stage turns one set into the set of its holders. Stages below kind are skipped and their lists
// stay empty, so a structure begins at the layout cells.
LevelUses UsesOf(const GameLevel& level, UseKind kind, uint8_t number) {
  LevelUses uses;
  Set tiles{}, blocks{}, structures{}, layouts{};
  const auto start = [&](Set& set) { set[number] = true; };
  if (kind == UseKind::Tile) start(tiles);
  if (kind == UseKind::Block) start(blocks);
  if (kind == UseKind::Structure) start(structures);
  if (kind == UseKind::Layout) start(layouts);
  if (kind == UseKind::Tile) {
    blocks = Holding(level.BlockTileTable(), true, tiles);
    uses.Blocks = Numbers(blocks);
  }
  // The comparison relies on the order of UseKind. A tile arrives here with the blocks found
  // above, a block with just itself marked.
  if (kind <= UseKind::Block) {
    structures = Holding(level.StructureTable(256, "the structure table"), false, blocks);
    uses.Structures = Numbers(structures);
  }
  // With -1 the layout loop does not run; the upper limit keeps n within the byte it is cast to.
  const int64_t lastLayout = std::clamp<int64_t>(level.Value(LevelEntry::LastLayout), -1, 255);
  if (kind <= UseKind::Structure) {
    for (int n = 0; n <= lastLayout; ++n) {
      const std::span<const uint8_t> cells = level.LayoutStructures(static_cast<uint8_t>(n));
      for (int c = 0; c < 64; ++c)
        if (structures[cells[c]]) {
          // Cells run in rows of eight, so c = 19 is row 2, column 3. Every matching cell is
          // listed, while the layout is marked just once.
          uses.Cells.push_back({static_cast<uint8_t>(n), c / 8, c % 8});
          layouts[n] = true;
        }
    }
  }
  // For a layout the set holds the number asked about, which the screen search needs but which is
  // not a user of itself.
  if (kind != UseKind::Layout) uses.Layouts = Numbers(layouts);
  for (int64_t s = 0; s <= level.Value(LevelEntry::LastScreen); ++s)
    if (layouts[level.ScreenLayout(s)]) uses.Screens.push_back(static_cast<int>(s));
  return uses;
}

std::string UsedByText(const LevelUses& uses) {
  std::string text;
  for (const std::string& part :
       {Listed("blocks", uses.Blocks, true), Listed("structures", uses.Structures, true),
        Listed("layouts", uses.Layouts, true), Listed("screens", uses.Screens, false)}) {
    if (part.empty()) continue;
    if (!text.empty()) text += "; ";
    text += part;
  }
  // Users may exist that no screen shows, as in "blocks 21; no screen".
  if (uses.Screens.empty()) text += text.empty() ? "no screen" : "; no screen";
  return text;
}

}  // namespace kstv
