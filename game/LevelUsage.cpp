// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelUsage.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "game/GameLevel.h"

namespace kstv {

namespace {

// Counts how often the level's screens reach each layout, structure, block and tile, and prints
// the counts. CountUses works down the chain, and each stage opens only what the one before it
// reached, so the stages must stay in this order. UsageText hands each kind to KindText, which
// also gathers the zero counts for the closing line.
template <class Counts>
void KindText(const char* name, const Counts& counts, std::string& out) {
  out += name;
  out += "\n";
  std::string unused;
  for (size_t n = 0; n < counts.size(); ++n) {
    char line[32];
    std::snprintf(line, sizeof line, "  %02zX: %u\n", n, counts[n]);
    out += line;
    if (counts[n] == 0) {
      std::snprintf(line, sizeof line, " %02zX", n);
      unused += line;
    }
  }
  out += "  unused:" + (unused.empty() ? std::string(" none") : unused) + "\n";
}

}  // namespace

LevelUsage CountUses(const GameLevel& level) {
  LevelUsage usage;
  // Clamping to -1 lets a negative value give an empty Layouts instead of a huge size; 5 gives six
  // counters.
  const int64_t lastLayout = std::clamp<int64_t>(level.Value(LevelEntry::LastLayout), -1, 255);
  usage.Layouts.assign(static_cast<size_t>(lastLayout + 1), 0);
  // This covers all 256 numbers, so a layout beyond the last one still passes on its structures
  // though Layouts has no counter for it.
  std::array<bool, 256> shown{};
  for (int64_t s = 0; s <= level.Value(LevelEntry::LastScreen); ++s) {
    const uint8_t layout = level.ScreenLayout(s);
    shown[layout] = true;
    if (layout < usage.Layouts.size()) ++usage.Layouts[layout];
  }
  for (int layout = 0; layout < 256; ++layout)
    if (shown[layout])
      for (const uint8_t structure : level.LayoutStructures(static_cast<uint8_t>(layout)))
        ++usage.Structures[structure];
  const std::span<const uint8_t> structures = level.StructureTable(256, "the structure table");
  for (int s = 0; s < 256; ++s)
    if (usage.Structures[s] > 0)
      for (int q = 0; q < 4; ++q) ++usage.Blocks[structures[4 * s + q]];
  // The tile table keeps each quarter in its own run of 256 bytes, so quarter 2 of block 21 (hex)
  // is byte 512 + 33 = 545.
  const std::span<const uint8_t> tiles = level.BlockTileTable();
  for (int b = 0; b < 256; ++b)
    if (usage.Blocks[b] > 0)
      for (int q = 0; q < 4; ++q) ++usage.Tiles[tiles[256 * q + b]];
  return usage;
}

std::string UsageText(const LevelUsage& usage) {
  std::string out;
  KindText("tiles", usage.Tiles, out);
  KindText("blocks", usage.Blocks, out);
  KindText("structures", usage.Structures, out);
  KindText("layouts", usage.Layouts, out);
  return out;
}

}  // namespace kstv
