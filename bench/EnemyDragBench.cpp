// One drag step of the Enemy Editor (erase every enemy of the screen, write
// the position, draw them again, refill the list, one blit) on the demo level
// with extra four-piece enemies on screen 0, and the enemy passes alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "bench/Baseline.h"
#include "game/Enemies.h"
#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "platform/PictureBox.h"
#include "tools/demo/DemoData.h"
#include "windows/EnemEd.h"

namespace kstv {
namespace {

// The demo level with `extra` more enemies on screen 0, the editor open on it.
struct OpenEditor {
  explicit OpenEditor(int extra) {
    const DemoFiles demo = MakeDemoFiles({.EnemiesOnScreenZero = extra});
    StartupFiles files{{demo.Config.begin(), demo.Config.end()}, demo.Palette, demo.Image};
    main = std::make_unique<KSTV_Main>(StartProgram(files, "."), [](const std::string&) {});
    main->Load();
    main->View_EnemEd_Click();
  }
  std::unique_ptr<KSTV_Main> main;
};

void Drag(platform::PictureBox& pic, double x, double y) {
  const QPointF local(x + 2, y + 2);
  QMouseEvent event(QEvent::MouseMove, local, pic.mapToGlobal(local), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&pic, &event);
}

void BM_EnemyDragStep(benchmark::State& state) {
  OpenEditor editor(static_cast<int>(state.range(0)));
  Program& p = editor.main->Prog();
  platform::PictureBox& pic = editor.main->EnemEdWnd().ScreenPic();
  const auto shown = static_cast<double>(EnemiesOnScreen(p, 0).size());
  int step = 0;
  const auto start = bench::Clock::now();
  for (auto _ : state) {
    Drag(pic, 100 + (step & 15), 120 + (step & 7));
    ++step;
  }
  bench::ReportInBaselines(state, start);
  state.counters["enemies"] = shown;
}
// 4 enemies of the demo's screen 0 plus 60: 64; plus 210: the 255 of a full level.
BENCHMARK(BM_EnemyDragStep)->Arg(60)->Arg(210)->Unit(benchmark::kMicrosecond);

// The two enemy passes of a step without the window: erase all, draw all.
void BM_EnemyPasses(benchmark::State& state) {
  OpenEditor editor(static_cast<int>(state.range(0)));
  Program& p = editor.main->Prog();
  const auto start = bench::Clock::now();
  for (auto _ : state) {
    for (const bool erase : {true, false}) {
      PassChains chains;
      for (int i : EnemiesOnScreen(p, 0)) {
        const EnemyFields e = ReadEnemy(p, i);
        DrawEnemy(p, e, chains.Of(p, e.Type), erase);
      }
    }
  }
  bench::ReportInBaselines(state, start);
  state.counters["enemies"] = static_cast<double>(EnemiesOnScreen(p, 0).size());
}
BENCHMARK(BM_EnemyPasses)->Arg(60)->Arg(210)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kstv
