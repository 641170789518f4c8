// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EnemyView.h"

#include <algorithm>
#include <exception>

#include "game/Blocks.h"
#include "game/Enemies.h"
#include "views/BlockDrawing.h"
#include "views/EnemyDrawing.h"

namespace kstv {

namespace {

constexpr int DimmedPalettes = 4;  // palette p + 4: the dimmed copy of palette p
constexpr int SheetPalette = 18;   // colours 72..75
constexpr int FirstSwatchColour = 72;

// The pixels an enemy piece can cover: positions are bytes and offsets signed
// bytes, so an 8 x 8 piece at scale 1 lies within columns and rows -128..389
// of the screen (as indexes W y + x, like every drawing).
constexpr int64_t ReachFirst = -128, ReachLast = 255 + 127 + 7;

// back := screen. Apart from the background's 256 x 256 pixels only enemy
// pieces draw on the screen surface, and SurfInit creates both surfaces
// zeroed, so the two can differ only within the pieces' reach: copying its
// 518 runs of 518 bytes (a quarter of a megabyte) makes them equal, where the
// whole buffer is two megabytes.
void CopyBackground(const Surface& screenSurface, Surface& back) {
  const SurfacePixels& screen = screenSurface.Pixels;
  SurfacePixels& pixels = back.Pixels;
  const int64_t w = screenSurface.W(), size = static_cast<int64_t>(screen.size());
  if (pixels.size() != screen.size() || back.W() != w || w <= 0) {
    pixels = screen;
    return;
  }
  for (int64_t y = ReachFirst; y <= ReachLast; ++y) {
    const int64_t first = std::max<int64_t>(w * y + ReachFirst, 0);
    const int64_t last = std::min<int64_t>(w * y + ReachLast, size - 1);
    if (first <= last)
      std::copy(screen.begin() + first, screen.begin() + last + 1, pixels.begin() + first);
  }
}

}  // namespace

void ComposeEnemyScreen(const GameLevel& level, int screen, Surface& screenSurface, Surface& back) {
  const uint8_t layout = level.ScreenLayout(screen);
  DrawLayout(level, EachByte{level, layout, level.Position(LevelEntry::Screens, screen)},
             screenSurface, DimmedPalettes);
  CopyBackground(screenSurface, back);
}

void ComposeEnemyTiles(const GameLevel& level, Surface& surface) {
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 16; ++column)
      DrawTile(surface, level.SpritePattern(static_cast<uint8_t>(16 * row + column)), SheetPalette,
               16 * column, 16 * row, 2);
}

void ComposeEnemyPalettes(Surface& surface) {
  for (int n = 0; n < 8; ++n) SurfFill(surface, 32 * n, 0, 32 * n + 29, 29, FirstSwatchColour + n);
}

void TryEnemyPictures(const GameLevel& level, int screen, int selected) {
  Surface tiles, shown, back;  // no pixels: drawing skips every index
  ComposeEnemyTiles(level, tiles);
  ComposeEnemyScreen(level, screen, shown, back);
  EnemyPass pass;
  ComposeEnemies(level, screen, shown, back, false, pass);
  if (pass.Failure) std::rethrow_exception(pass.Failure);
  ReadEnemy(level, selected);
}

}  // namespace kstv
