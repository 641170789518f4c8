#pragma once
// How every benchmark of the program is registered: timed in microseconds of
// real time, and a failure (a KstvError or any other exception) ends that
// benchmark with its message instead of ending the run.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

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

}  // namespace kstv::bench
