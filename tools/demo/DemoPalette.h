// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo's own 64 NES-like colours and the palette file made from them.
#include <array>
#include <cstdint>
#include <vector>

namespace kstv::demo {

using Rgb = std::array<uint8_t, 3>;

// Colour number n (0..63): four rows of brightness, sixteen columns of hue
// (column 0 greys, 1..12 hues from blue round to cyan, 13..15 near-blacks).
Rgb DemoColour(int n);

// "dravin31.pal": 256 entries of red, green, blue; entry n is colour n mod 64.
std::vector<uint8_t> MakePaletteFile();

}  // namespace kstv::demo
