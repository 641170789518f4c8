#pragma once
// The baseline every figure is reported against: one memcpy of a screen
// picture's 32-bit image (257 x 258 pixels). The machine's speed drifts, so
// the baseline is measured again right after each benchmark's loop.
#include <benchmark/benchmark.h>

#include <chrono>

namespace kstv::bench {

constexpr int BaselineWidth = 257, BaselineHeight = 258;
using Clock = std::chrono::steady_clock;

// Mean seconds per baseline memcpy over a short run, measured now.
double MeasureBaseline();

// Adds the counters "memcpys" (the wall time per iteration since loopStart,
// taken just before the benchmark's loop, in baseline memcpys) and
// "baseline_us".
void ReportInBaselines(benchmark::State& state, Clock::time_point loopStart);

}  // namespace kstv::bench
