// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pictures mark over their images (platform::PictureBox paints it,
// never into a surface): the selected enemy's outline on the Enemy Editor's
// screen. The hovered cells are in the picture table (views/PointerFacts.h).
#include <optional>

#include "game/GameLevel.h"

namespace kstv {

// A rectangle of picture pixels, both corners included.
struct PixelBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const PixelBox&) const = default;
};

// The bounding box of enemy's 8 x 8 pieces on screen, when the screen lists
// the enemy; none when it does not, or when its bytes or its sprite chain lie
// outside the image (the Enemy Editor reports that itself).
std::optional<PixelBox> EnemyOutline(const GameLevel& level, int screen, int enemy);

}  // namespace kstv
