// SPDX-License-Identifier: GPL-3.0-or-later
// The tool windows' Update and the palette timer's tick, on the demo level.
// Each figure runs on windows as the program makes them: hidden until the
// menu shows them (offscreen, a repaint of a hidden window paints nothing),
// and again shown, where every blit's repaint paints into the backing store
// and the event loop runs until nothing is pending after each iteration.
#include <QApplication>
#include <array>
#include <stdexcept>
#include <string>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "windows/EnemEd.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv::bench {

namespace {

// The window's Update, again and again; shown: opened through its menu item
// first. A blit converts only the rows that differ from what a picture shows,
// and the same Update again changes none: each Update here starts with the
// pictures' records forgotten, so that every blit converts every row, as an
// Update after a change does.
template <class Window>
void UpdateFigure(benchmark::State& state, Fixtures& fixtures, bool shown,
                  Window& (KSTV_Main::*window)(), void (KSTV_Main::*menuItem)()) {
  Editor& editor = fixtures.OpenEditor(shown ? "plain-shown" : "plain", "plain", PlainDemo());
  if (shown) {
    (editor.Main.get()->*menuItem)();
    DrainEventLoop();
  }
  Window& w = (editor.Main.get()->*window)();
  const QList<platform::PictureBox*> pictures = w.template findChildren<platform::PictureBox*>();
  for (auto _ : state) {
    for (platform::PictureBox* picture : pictures) picture->Shown().Height = 0;
    w.Update();
    if (shown) DrainEventLoop();
  }
}

// One timer tick in which all four slots change: 4 x 5 blits.
void PalAnimTick(benchmark::State& state, Fixtures& fixtures, bool shown) {
  Editor& editor =
      fixtures.OpenEditor(shown ? "animated-shown" : "animated", "animated", AnimatedDemo());
  KSTV_Main& main = *editor.Main;
  if (shown) {
    main.View_TT_Click();
    main.View_TSAT_Click();
    main.View_SBDS_Click();
    main.View_EnemEd_Click();
    DrainEventLoop();
  }
  main.PalAnimT_Timer();  // brings the windows into existence
  const std::array<int, 4> frames = main.Prog().Anim.AnimFrame;
  main.PalAnimT_Timer();
  for (int slot = 0; slot < 4; ++slot)
    if (main.Prog().Anim.AnimFrame[slot] == frames[slot])
      throw std::logic_error("a tick left a palette slot unchanged");
  for (auto _ : state) {
    main.PalAnimT_Timer();
    if (shown) DrainEventLoop();
  }
}

// A change of level from the Level menu, the four picture windows shown: each
// closes, the level starts and each opens again and is painted; levels 0 and
// 1 by turns, the event loop drained after each (the closed windows deleted).
void LevelSwitch(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("levels-shown", "plain", PlainDemo());
  KSTV_Main& main = *editor.Main;
  for (const char* window : {"TileTable", "TSATable", "SBDSpecial", "EnemEd"})
    main.OpenWindow(window);
  const auto choose = [&](int level) {
    main.LevelAction(level).trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (main.Prog().Level.CurLevel != level || !editor.Failures.empty())
      throw std::runtime_error("level " + std::to_string(level) + " did not start");
  };
  int level = 0;
  for (auto _ : state) choose(level = 1 - level);
  choose(0);
}

}  // namespace

void RegisterWindowBenchmarks(Fixtures& fixtures) {
  for (const bool shown : {false, true}) {
    const std::string suffix = shown ? ".shown" : "";
    Register("TileTable.Update" + suffix, [&fixtures, shown](benchmark::State& s) {
      UpdateFigure(s, fixtures, shown, &KSTV_Main::TileTableWnd, &KSTV_Main::View_TT_Click);
    });
    Register("TSATable.Update" + suffix, [&fixtures, shown](benchmark::State& s) {
      UpdateFigure(s, fixtures, shown, &KSTV_Main::TSATableWnd, &KSTV_Main::View_TSAT_Click);
    });
    Register("EnemEd.Update" + suffix, [&fixtures, shown](benchmark::State& s) {
      UpdateFigure(s, fixtures, shown, &KSTV_Main::EnemEdWnd, &KSTV_Main::View_EnemEd_Click);
    });
    Register("PalAnimT.tick" + suffix,
             [&fixtures, shown](benchmark::State& s) { PalAnimTick(s, fixtures, shown); });
  }
  Register("Level.switch.shown", [&fixtures](benchmark::State& s) { LevelSwitch(s, fixtures); });
}

}  // namespace kstv::bench
