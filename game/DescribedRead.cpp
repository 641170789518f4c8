// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/DescribedRead.h"

#include <cstdio>

namespace kstv {

// Formats through a fixed buffer: at most eight digits and the NUL; zero gives "0".
std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

}  // namespace kstv
