// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Crc32.h"

#include <zlib.h>

namespace kstv {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  return static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

}  // namespace kstv
