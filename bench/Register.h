// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How every benchmark of the program is registered: timed in microseconds of
// real time, and a failure (a KstvError or any other exception) ends that
// benchmark with its message instead of ending the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace kstv::bench {

template <class Body>
benchmark::internal::Benchmark* Register(const std::string& name, Body body) {
  return benchmark::RegisterBenchmark(name.c_str(),
                                      [body](benchmark::State& state) {
                                        try {
                                          body(state);
                                        } catch (const std::exception& e) {
                                          state.SkipWithError(e.what());
                                        }
                                      })
      ->Unit(benchmark::kMicrosecond);
}

// For a growth family: the fastest repetition at each N, next to the library's
// statistics. A shared machine slows some repetitions by half or more, and the
// library's fit, over every repetition, follows them.
inline benchmark::internal::Benchmark* WithFastest(benchmark::internal::Benchmark* family) {
  return family->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
  });
}

}  // namespace kstv::bench
