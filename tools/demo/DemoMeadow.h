// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of level 0, the meadow, a lake and a castle, kept in the files
// that draw them.
#include <array>
#include <cstdint>
#include <span>

#include "tools/demo/DemoLevel.h"

namespace kstv::demo {

// The designed blocks, in TSA order, and the sixteen block type names.
std::span<const BlockDef> MeadowBlocks();
std::array<const char*, 16> MeadowTypeNames();
// The screen layouts and the layout of each screen.
std::span<const LayoutMap> MeadowLayouts();
std::span<const uint8_t> MeadowScreens();

}  // namespace kstv::demo
