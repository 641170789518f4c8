// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo's background pattern art: 256 tiles that together look like a
// side-scrolling level (sky, clouds, hills, ground, bricks, water, pipes, a font).
// Comments name the background palette each picture is drawn for:
//   0 earth (dark brown, brown, green)  1 foliage (dark green, green, light green)
//   2 water and sky (blue, animated light blue, white)
//   3 gold (black, orange, animated yellow)
#include "tools/demo/DemoArt.h"

namespace kstv::demo {

// Pictures of nature: sky, clouds, bushes, hills, trees, water, flowers.
void AddNatureTiles(TileSheet& sheet);
// Pictures of built things: ground, slopes, bricks, stone, castle walls.
void AddBuiltTiles(TileSheet& sheet);
// Props: bonus blocks, coins, pipes, columns, ladders, fences, bridges, spikes,
// crates, torches, signs, the flag, status icons.
void AddPropTiles(TileSheet& sheet);
// Letters, digits and signs, one tile each ("font_A", "font_0", ...).
void AddFontTiles(TileSheet& sheet);

// All 256 background tiles, tile 0 the empty sky.
TileSheet MakeBackgroundTiles();

}  // namespace kstv::demo
