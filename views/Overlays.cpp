// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Overlays.h"

#include <algorithm>

#include "config/Errors.h"
#include "game/Enemies.h"

namespace kstv {

namespace {

// Finds the box around an enemy by growing it over the positions at which its pieces are drawn.
// Nothing is kept between calls, so the tables are read afresh each time.
constexpr int PieceSide = 8;

}  // namespace

std::optional<PixelBox> EnemyOutline(const GameLevel& level, int screen, int enemy) {
  try {
    const std::vector<int> shown = EnemiesOnScreen(level, screen);
    if (std::find(shown.begin(), shown.end(), enemy) == shown.end()) return std::nullopt;
    const EnemyFields e = ReadEnemy(level, enemy);
    const PieceRuns runs = ReadPieceRuns(level, e.Type);
    std::optional<PixelBox> box;
    for (int n = 0; n < runs.Chain.Pieces; ++n) {
      const SpritePiece piece = runs.Piece(n);
      const int x = e.X + piece.Dx, y = e.Y + piece.Dy;
      // Corners are inclusive: a piece at x 10 spans 10..17. Nothing is clipped, so a negative
      // offset can put Left or Top below 0.
      const PixelBox p{x, y, x + PieceSide - 1, y + PieceSide - 1};
      box = box ? PixelBox{std::min(box->Left, p.Left), std::min(box->Top, p.Top),
                           std::max(box->Right, p.Right), std::max(box->Bottom, p.Bottom)}
                : p;
    }
    return box;
  } catch (const KstvError&) {
    return std::nullopt;
  }
}

}  // namespace kstv
