// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The NES Palette Chart's picture: the 64 NES colours of the palette file as
// an 8 x 8 chart of 16-pixel squares, drawn onto the picture's image.
#include "game/ColourTables.h"
#include "render/Picture.h"

namespace kstv {

// The picture's background, then the squares: column C, row R shows colour
// 16 * (C mod 4) + 8 * (C div 4) + R (the left half the low nibbles 0..7, the
// right half 8..F). Not repainted.
void ComposePalChart(const ColourTables& colours, Picture& picture);

}  // namespace kstv
