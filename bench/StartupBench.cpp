// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up without windows: from the three files in the folder to the end of
// the first screen update's work on the program state (the section's sprite
// pages and palettes), against reading the three files alone.
#include <memory>

#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/ScreenUpdate.h"
#include "game/Startup.h"

namespace kstv::bench {

namespace {

void ReadFiles(benchmark::State& state, Fixtures& fixtures) {
  const auto& folder = fixtures.DemoFolder("plain", PlainDemo());
  for (auto _ : state) {
    StartupFiles files = ReadStartupFiles(folder);
    benchmark::DoNotOptimize(files.Image.data());
    benchmark::ClobberMemory();
  }
}

void Startup(benchmark::State& state, Fixtures& fixtures) {
  const auto& folder = fixtures.DemoFolder("plain", PlainDemo());
  for (auto _ : state) {
    std::unique_ptr<Program> program = StartProgram(folder);
    UpdateScreenSection(*program);
    benchmark::DoNotOptimize(program.get());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterStartupBenchmarks(Fixtures& fixtures) {
  Register("ReadStartupFiles", [&fixtures](benchmark::State& s) { ReadFiles(s, fixtures); });
  Register("Startup", [&fixtures](benchmark::State& s) { Startup(s, fixtures); });
}

}  // namespace kstv::bench
