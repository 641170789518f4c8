// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EnemyDrawing.h"

#include "config/Errors.h"

namespace kstv {

// Draws or erases an enemy as a loop over its sprite pieces, each placed at the enemy's position
// plus the piece's own offset. ComposeEnemies runs that loop for each enemy of a screen,
// collecting the list items on the way and turning KstvErrors into a stored first failure.
void DrawEnemy(const GameLevel& level, const EnemyFields& enemy, const PieceRuns& runs,
               Surface& screen, const Surface& back, bool erase) {
  for (int n = 0; n < runs.Chain.Pieces; ++n) {
    const SpritePiece piece = runs.Piece(n);
    const Pattern pattern = level.SpritePattern(piece.Tile);
    const int x = enemy.X + piece.Dx, y = enemy.Y + piece.Dy;
    if (erase)
      EraseSprite(screen, back, pattern, x, y, 1, piece.VFlip(), piece.HFlip());
    else
      DrawSprite(screen, pattern, piece.Palette(), x, y, 1, piece.VFlip(), piece.HFlip());
  }
}

void DrawEnemy(const GameLevel& level, int i, Surface& screen, const Surface& back, bool erase) {
  const EnemyFields enemy = ReadEnemy(level, i);
  DrawEnemy(level, enemy, ReadPieceRuns(level, enemy.Type), screen, back, erase);
}

void ComposeEnemies(const GameLevel& level, int screen, Surface& screenSurface, const Surface& back,
                    bool erase, EnemyPass& pass) {
  pass.Items.clear();
  pass.Failure = nullptr;
  // The nesting decides what a failure costs: caught by the inner hold, the loop goes on to the
  // next enemy; caught by the outer one, the loop is over.
  const auto hold = [&pass](const auto& step) {
    try {
      step();
    } catch (const KstvError&) {
      if (!pass.Failure) pass.Failure = std::current_exception();
    }
  };
  PassChains chains;
  hold([&] {
    for (int i : EnemiesOnScreen(level, screen)) {
      const EnemyFields e = ReadEnemy(level, i);
      // Added before the drawing, so an enemy whose drawing fails keeps its item.
      pass.Items.push_back({e.Type, e.Y, e.X});
      hold([&] { DrawEnemy(level, e, chains.Of(level, e.Type), screenSurface, back, erase); });
    }
  });
}

}  // namespace kstv
