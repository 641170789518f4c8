// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three NES colour tables, in palette layout (red * 65536 + green * 256 +
// blue), filled from the palette file.
#include <array>
#include <cstdint>
#include <span>

namespace kstv {

struct ColourTables {
  std::array<uint32_t, 256> NesColor{};        // as the palette file gives them
  std::array<uint32_t, 256> NesColorDim{};     // each component / 1.5, to the nearest integer
  std::array<uint32_t, 256> NesColorBright{};  // each component + 80, at most 255
};

// palette: 768 bytes, 256 (red, green, blue) entries.
ColourTables ColourTablesFromPalette(std::span<const uint8_t, 768> palette);

}  // namespace kstv
