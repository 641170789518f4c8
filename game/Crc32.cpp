// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Crc32.h"

#include <zlib.h>

#include <cstdio>

namespace kstv {

// Leaves the CRC to zlib, whose size_t-length crc32_z takes the whole span in one call, and prints
// values zero-padded.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  return static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace kstv
