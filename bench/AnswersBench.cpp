// SPDX-License-Identifier: GPL-3.0-or-later
// The answers about a level and the patches that know their base: the use
// counts of a whole level, the list of 10,000 scattered changes, and a BPS of
// them.
#include <QAction>
#include <algorithm>
#include <random>
#include <stdexcept>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/BpsPatch.h"
#include "game/ChangeList.h"
#include "game/LevelUsage.h"
#include "game/Program.h"
#include "shell/KSTV_Main.h"

namespace kstv::bench {

namespace {

constexpr int ScatteredChanges = 10000;

// The image with ScatteredChanges bytes changed at random places.
std::vector<uint8_t> Scattered(std::span<const uint8_t> image) {
  std::vector<uint8_t> edited(image.begin(), image.end());
  std::mt19937 random(7);
  for (int n = 0; n < ScatteredChanges; ++n) edited[random() % edited.size()] ^= 0x5A;
  return edited;
}

// "Show Unused" turned on and off with the four windows it marks shown, the
// event loop drained: the counts of the level and the greyed pictures painted.
void ShowUnusedToggle(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("plain-shown", "plain", PlainDemo());
  KSTV_Main& main = *editor.Main;
  for (auto open : {&KSTV_Main::View_TT_Click, &KSTV_Main::View_TSAT_Click,
                    &KSTV_Main::View_SBDS_Click, &KSTV_Main::View_EnemEd_Click})
    (main.*open)();
  DrainEventLoop();
  QAction* unused = main.findChild<QAction*>("View_Unused");
  for (auto _ : state) {
    unused->trigger();
    DrainEventLoop();
  }
  if (unused->isChecked()) unused->trigger();
  DrainEventLoop();
  if (!editor.Failures.empty()) throw std::runtime_error(editor.Failures.front());
}

}  // namespace

void RegisterAnswerBenchmarks(Fixtures& fixtures) {
  Register("ShowUnused.toggle.shown",
           [&fixtures](benchmark::State& s) { ShowUnusedToggle(s, fixtures); });
  Register("Usage.level", [&fixtures](benchmark::State& state) {
    const Program& p = fixtures.OpenEditor("plain", "plain", PlainDemo()).Prog();
    for (auto _ : state) {
      LevelUsage usage = CountUses(LevelOf(p));
      benchmark::DoNotOptimize(usage);
    }
  });
  Register("Changes.10000", [&fixtures](benchmark::State& state) {
    const Program& p = fixtures.OpenEditor("plain", "plain", PlainDemo()).Prog();
    const std::span<const uint8_t> original = p.RomImageAsRead.Bytes();
    const std::vector<uint8_t> edited = Scattered(original);
    size_t lines = 0;
    for (auto _ : state) {
      const std::string text = ChangesText(ListDifferences(LevelOf(p), original, edited));
      lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    if (lines < ScatteredChanges / 2) throw std::logic_error("the changes were not listed");
  });
  Register("Bps.10000", [&fixtures](benchmark::State& state) {
    const Program& p = fixtures.OpenEditor("plain", "plain", PlainDemo()).Prog();
    const std::span<const uint8_t> original = p.RomImageAsRead.Bytes();
    const std::vector<uint8_t> edited = Scattered(original);
    for (auto _ : state) {
      std::vector<uint8_t> patch = BpsPatch(original, edited, "");
      benchmark::DoNotOptimize(patch);
    }
  });
}

}  // namespace kstv::bench
