// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The config store (filled once by LoadConfig, read-only afterwards) and the
// small value helpers that many windows share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kstv {

// The config store: CfgData cells, the CfgIndex directory of tables by config
// ID, and the loader's counts. Table n starts at CfgData[CfgIndex[n]].
struct ConfigStore {
  static constexpr int64_t CellCount = 65536;  // cell addresses 0..65535
  static constexpr int64_t IdCount = 256;      // config IDs 0..255

  std::vector<int32_t> CfgData = std::vector<int32_t>(CellCount, 0);
  std::array<int16_t, IdCount> CfgIndex{};
  int16_t CfgLength = 0;      // cells the loader deposited
  uint8_t CfgLabelCount = 0;  // labels the loader closed, index labels included

  // Cell at addr; a PositionError naming addr and `what` when outside 0..65535.
  int32_t Cell(int64_t addr, std::string_view what) const;
  // CfgIndex[id]; a PositionError when id is outside 0..255.
  int16_t Index(int64_t id, std::string_view what) const;
  // Entry k of table id: CfgData[CfgIndex[id] + k], both steps checked.
  int32_t Entry(int64_t id, int64_t k, std::string_view what) const;
};

// 0..15 for the one-character texts "0".."9", "A".."F", "a".."f"; no value otherwise.
std::optional<int16_t> HexDigit(std::string_view text);
// The text read as a hexadecimal number, non-digits counting 0; at most 7
// characters (a longer text overflows the weight: std::length_error).
int32_t HexToLong(std::string_view text);
// High nibble of byte for selector 0, low nibble for selector 1, no value otherwise.
std::optional<int16_t> ByteNibble(uint8_t byte, int selector);
// The text starting at cell addr, up to (not including) a cell holding 255 or the
// end of the store. Each cell contributes the character of its low byte.
std::string CfgString(const ConfigStore& store, int64_t addr);
// Palette layout (red * 65536 + green * 256 + blue) to the system colour layout
// (red + green * 256 + blue * 65536): swaps the lowest and the third byte.
uint32_t LongToRgb(uint32_t value);

}  // namespace kstv
