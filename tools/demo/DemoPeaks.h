// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of level 2, the peaks: a snowy night at the foot of the mountains,
// the climb and an ice palace at the top, in six screens.
#include <span>

#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoMasses.h"

namespace kstv::demo {

// The layouts as drawn: S and I are masses of snow and ice.
std::span<const LayoutMap> PeaksDrawnLayouts();
std::span<const uint8_t> PeaksScreens();

// The layouts and blocks with the masses resolved, and the materials.
const MassLevel& PeaksMasses();
std::span<const MassMaterial> PeaksMaterials();

// The background tiles, those of the masses' blocks among them.
TileSheet MakePeaksTiles();

}  // namespace kstv::demo
