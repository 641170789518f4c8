// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of level 1, the caves: an old mine, the lava depths below it and a
// crystal grotto, in eight screens.
#include <span>

#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoMasses.h"

namespace kstv::demo {

// The layouts as drawn: R, X and H are masses of stone, crystal and hot
// stone.
std::span<const LayoutMap> CaveDrawnLayouts();
std::span<const uint8_t> CaveScreens();

// The layouts and blocks with the masses resolved, and the materials.
const MassLevel& CaveMasses();
std::span<const MassMaterial> CaveMaterials();

// The background tiles, those of the masses' blocks among them.
TileSheet MakeCaveTiles();

}  // namespace kstv::demo
