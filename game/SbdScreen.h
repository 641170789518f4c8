#pragma once
// The SBD Special window's screen picture apart from the window: one screen
// layout of the level drawn tile by tile onto SurfSbdScreen.
//
// Tables read (1-based positions): E(6) + 64 n + 8 r + c: structure s of layout
// n; E(5) + 4 s + q: block b of quarter q; E(4) + b: attribute (low nibble =
// palette); E(3) + 256 q + b: tile of quarter q of block b.
#include <cstdint>

#include "game/Program.h"

namespace kstv {

// The 1,024 tiles of layout (8 x 8 structures of 2 x 2 blocks of 2 x 2 tiles,
// 256 x 256 pixels) onto SurfSbdScreen, each in its block's palette; no blit.
// A PositionError names the table that leaves the image, before anything is drawn.
void DrawSbdLayout(Program& program, uint8_t layout);

}  // namespace kstv
