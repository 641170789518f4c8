// SPDX-License-Identifier: GPL-3.0-or-later
// One drag step of the Enemy Editor with N four-piece enemies on the screen:
// erase every enemy (pixels copied back from the clean background), write the
// selected one's position, draw them all again, refresh the list and the text
// boxes, blit. The pointer alternates between two places, so every step moves
// the enemy. Once through the handler, once as a real mouse-move event on the
// shown window with the event loop run until nothing is pending (the list's
// delayed layout and every repaint included).
#include <stdexcept>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Enemies.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/EnemEd.h"

namespace kstv::bench {

namespace {

constexpr int LeftButton = 1;
constexpr double Step = 4;  // pixels between the two places, on both axes

struct DragSetUp {
  Editor& editor;
  EnemEd& window;
  double X, Y;  // the selected enemy's position
};

// The editor for n enemies, the first one selected by hovering over it.
DragSetUp SelectFirstEnemy(Fixtures& fixtures, int n, bool shown) {
  const std::string name = "crowd" + std::to_string(n);
  Editor& editor = fixtures.OpenEditor(shown ? name + "-shown" : name, name, CrowdDemo(n));
  if (shown) {
    editor.Main->View_EnemEd_Click();
    DrainEventLoop();
  }
  Program& p = editor.Prog();
  EnemEd& window = editor.Main->EnemEdWnd();
  if (static_cast<int>(EnemiesOnScreen(LevelOf(p), p.CurScreen).size()) != n)
    throw std::logic_error("the screen does not hold the enemies asked for");
  const EnemyFields first = ReadEnemy(LevelOf(p), 0);
  window.ScreenPicMouseMove(0, 0, first.X, first.Y);
  if (p.CurEnemy != 0) throw std::logic_error("hovering did not select the enemy");
  return {editor, window, static_cast<double>(first.X), static_cast<double>(first.Y)};
}

void CheckMoved(DragSetUp& setUp) {
  if (!setUp.editor.Failures.empty()) throw std::runtime_error(setUp.editor.Failures.front());
  const EnemyFields e = ReadEnemy(LevelOf(setUp.editor.Prog()), setUp.editor.Prog().CurEnemy);
  if (e.X != setUp.X && e.X != setUp.X + Step) throw std::logic_error("the enemy was not dragged");
}

void DragStep(benchmark::State& state, Fixtures& fixtures) {
  const int n = static_cast<int>(state.range(0));
  DragSetUp setUp = SelectFirstEnemy(fixtures, n, false);
  double offset = 0;
  for (auto _ : state) {
    offset = Step - offset;
    setUp.window.ScreenPicMouseMove(LeftButton, 0, setUp.X + offset, setUp.Y + offset);
  }
  CheckMoved(setUp);
  state.SetComplexityN(n);
}

void DragStepEvent(benchmark::State& state, Fixtures& fixtures) {
  DragSetUp setUp = SelectFirstEnemy(fixtures, static_cast<int>(state.range(0)), true);
  test::PictureMouse mouse(setUp.window.ScreenPic());
  double offset = 0;
  for (auto _ : state) {
    offset = Step - offset;
    mouse.Move({setUp.X + offset, setUp.Y + offset}, Qt::LeftButton);
    DrainEventLoop();
  }
  CheckMoved(setUp);
}

}  // namespace

void RegisterEnemyDragBenchmarks(Fixtures& fixtures) {
  WithFastest(Register("DragStep", [&fixtures](benchmark::State& s) { DragStep(s, fixtures); })
                  ->Arg(1)
                  ->Arg(16)
                  ->Arg(64)
                  ->Arg(255))
      ->Complexity();
  Register("DragStep.event", [&fixtures](benchmark::State& s) {
    DragStepEvent(s, fixtures);
  })->Arg(64);
}

}  // namespace kstv::bench
