#include "bench/Baseline.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kstv::bench {

double MeasureBaseline() {
  const size_t bytes = size_t{BaselineWidth} * BaselineHeight * 4;
  static std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
  constexpr int Copies = 4000;
  const auto start = Clock::now();
  for (int i = 0; i < Copies; ++i) {
    from[static_cast<size_t>(i) % bytes] = static_cast<uint8_t>(i);
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> took = Clock::now() - start;
  return took.count() / Copies;
}

void ReportInBaselines(benchmark::State& state, Clock::time_point loopStart) {
  const std::chrono::duration<double> took = Clock::now() - loopStart;
  const double perIteration =
      took.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double baseline = MeasureBaseline();
  state.counters["memcpys"] = perIteration / baseline;
  state.counters["baseline_us"] = baseline * 1e6;
}

}  // namespace kstv::bench
