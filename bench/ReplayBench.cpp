// SPDX-License-Identifier: GPL-3.0-or-later
// The events replay: N cycles of opening and closing the Enemy Editor, which
// cost N times one cycle only while the replay lets each line's posted events
// (the closed window's deletion among them) run, as the editor's loop does.
#include <string>

#include "app/export/EventScript.h"
#include "app/export/ExportSession.h"
#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"

namespace kstv::bench {

namespace {

void Replay(benchmark::State& state, Fixtures& fixtures) {
  std::string script;
  for (int64_t k = 0; k < state.range(0); ++k) script += "open EnemEd\nclose EnemEd\n";
  const auto events = exporttool::ParseEventScript(script);
  exporttool::Session session(fixtures.DemoFolder("plain", PlainDemo()));
  for (auto _ : state) exporttool::ReplayEvents(session, events);
  state.SetComplexityN(state.range(0));
}

}  // namespace

void RegisterReplayBenchmarks(Fixtures& fixtures) {
  WithFastest(Register("Replay", [&fixtures](benchmark::State& s) { Replay(s, fixtures); })
                  ->Arg(50)
                  ->Arg(200)
                  ->Arg(800))
      ->Complexity();
}

}  // namespace kstv::bench
