#pragma once
// The SBD Special window's pictures: ScreenPic, one screen layout of the level
// (8 x 8 structures of 2 x 2 blocks of 2 x 2 tiles, 256 x 256 pixels);
// ObjPic, the empty 8 x 8 object grid; ObjBrowsePic, the empty structure
// browser, drawn onto the picture's image.
#include <cstdint>

#include "game/GameLevel.h"
#include "render/KVR_Render.h"

namespace kstv {

// The 1,024 tiles of layout onto surface, each in its block's palette; no
// blit. The layout's 64 bytes, the structure, attribute and block tile tables
// are each checked whole, in that order: a PositionError names the table that
// leaves the image before anything is drawn.
void ComposeSbdScreen(const GameLevel& level, uint8_t layout, Surface& surface);

// The object grid's lines, 33 pixels long every 32 pixels, in SelectionColour.
void ComposeSbdObjects(Surface& surface);

// 2 x 8 red squares of 4 x 4 black-lined cells onto the picture's image (not
// repainted).
void ComposeSbdObjBrowser(Picture& picture);

}  // namespace kstv
