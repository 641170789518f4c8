// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Level Map's screens: every screen of the level as the Enemy Editor
// shows it (the sprite tiles and colours of the screen's section, the
// background dimmed, the enemies), composed one after another on surfaces of
// the map's own, so that CurScreen, the Enemy Editor and its surfaces stay as
// they are. The colours are those the Enemy Editor's screen is made with: the
// palette animation does not play on the map.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "game/EditHistory.h"
#include "game/Program.h"
#include "render/KVR_Render.h"
#include "views/EnemyDrawing.h"

namespace kstv {

constexpr int MapScreenSide = 256;  // pixels of a screen on the map
// Screen numbers are bytes in the enemy tables; a longer level is refused
// rather than allocated.
constexpr int64_t MaxMapScreens = 256;

// The number of screens of the level, E(16) + 1; a KstvError for a level
// with none or with more than MaxMapScreens.
int MapScreenCount(const GameLevel& level);

class MapScreens {
 public:
  // Surfaces made as the Enemy Editor makes its screen's, once: each screen
  // composed on them draws its whole background again.
  explicit MapScreens(const Program& program);

  // The colours the Enemy Editor's screen is made with, read again (an edit
  // may have changed them); a KstvError when the level's palettes leave the
  // image.
  void Recolour();
  // Screen (0 .. MapScreenCount - 1) composed. A failure to read the
  // screen's section leaves its enemies out, one to read its background
  // stops the drawing there, as in the Enemy Editor; the first failure is
  // returned, the drawing is kept.
  std::exception_ptr Compose(int screen);
  // The screen last composed, MapScreenSide x MapScreenSide pixels as
  // 0xFFRRGGBB (each its colour entry, as a blit converts it), into rows of
  // out stride pixels apart.
  void CopyPixels(std::span<uint32_t> out, size_t stride) const;

 private:
  const Program& program_;
  Surface screen_, back_;
  EnemyPass pass_;
};

}  // namespace kstv
