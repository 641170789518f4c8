// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one run of the benchmarks measured, kept per benchmark name (function
// name, then "/" and the argument): the figures' medians, the growth families'
// fits and fastest repetitions, and the failures. A run for one row loop in a
// child process hands it to the parent as text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace kstv::bench {

struct Fit {
  benchmark::BigO Complexity = benchmark::oNone;
  double Rms = 0;  // relative
};

struct Results {
  std::map<std::string, double> Medians;  // seconds per iteration
  std::map<std::string, double> Singles;  // without repetitions: the one run
  std::map<std::string, std::string> Errors;
  std::map<std::string, Fit> Fits;  // by family
  // Of the growth families: N -> the fastest repetition's seconds per iteration.
  std::map<std::string, std::map<int64_t, double>> Fastest;

  // The median, or the one run's time; nothing when the benchmark did not run.
  std::optional<double> Seconds(const std::string& name) const;
};

// One line per value, tab-separated; Read returns nothing for a line it does
// not know.
void Write(std::ostream& out, const Results& results);
std::optional<Results> Read(std::istream& in);

}  // namespace kstv::bench
