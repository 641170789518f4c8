// SPDX-License-Identifier: GPL-3.0-or-later
// The release that ends an enemy drag on the Enemy Editor: the step closes and
// its recovery file is kept (the benchmarks' editors have a recovery folder,
// as the real one has). The press and one held move before it, drained, are
// not timed; the release is, on the shown window with the event loop drained.
#include <stdexcept>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Enemies.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/EnemEd.h"

namespace kstv::bench {

namespace {

// Between the first enemy's place and 4 pixels down and right of it.
void DragRelease(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("crowd4-shown", "crowd4", CrowdDemo(4));
  editor.Main->View_EnemEd_Click();
  DrainEventLoop();
  Program& p = editor.Prog();
  EnemEd& window = editor.Main->EnemEdWnd();
  const EnemyFields enemy = ReadEnemy(LevelOf(p), 0);
  window.ScreenPicMouseMove(0, 0, enemy.X, enemy.Y);
  if (p.CurEnemy != 0) throw std::logic_error("hovering did not select the enemy");
  if (editor.Main->RecoveryFile().empty()) throw std::logic_error("no recovery file is kept");
  const QPointF places[2] = {{static_cast<double>(enemy.X), static_cast<double>(enemy.Y)},
                             {enemy.X + 4.0, enemy.Y + 4.0}};
  test::PictureMouse mouse(window.ScreenPic());
  int at = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mouse.Press(Qt::LeftButton, places[at]);
    at = 1 - at;
    mouse.Move(places[at], Qt::LeftButton);
    DrainEventLoop();
    state.ResumeTiming();
    mouse.Release(Qt::LeftButton, places[at]);
    DrainEventLoop();
  }
  if (!editor.Failures.empty()) throw std::runtime_error(editor.Failures.front());
  if (!p.RomImage.History().Modified()) throw std::logic_error("nothing was edited");
}

}  // namespace

void RegisterDragReleaseBenchmarks(Fixtures& fixtures) {
  Register("EnemEd.drag.release", [&fixtures](benchmark::State& s) { DragRelease(s, fixtures); });
}

}  // namespace kstv::bench
