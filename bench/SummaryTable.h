// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's output: the figure table with a column of ratios for each row
// loop that was run, the growth table, and the verdict.
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "bench/Results.h"
#include "render/RowConverter.h"

namespace kstv::bench {

// One run of the benchmarks with one row loop. The first run of a table
// measures every figure; the others, those that go through the row loop.
struct LoopRun {
  RowConverter::Path Loop;
  Results Measured;
  std::string Failure;  // empty, or why the run gave no results
  std::string Retried;  // empty, or why its first try failed (this is the second)
};

enum class Verdict {
  AllMet,      // every figure measured and within its goal
  Unmeasured,  // the measured ones within their goals, some left out (a filter)
  Missed,      // a figure above its goal, a growth faster than linear, or a failure
};

// header: lines printed above the tables (machine, loops, settings).
Verdict PrintSummary(std::ostream& out, const std::vector<std::string>& header,
                     std::span<const LoopRun> runs);

// A --benchmark_filter value that also runs the baselines of the figures it
// selects (a figure is its ratio to one) and B; a negative filter is left as
// it is.
std::string WithBaselines(const std::string& filter);

// The benchmarks a run after the first one needs: the row loop's figures and
// growth families and their baselines, as a --benchmark_filter value.
std::string RowLoopFilter();

}  // namespace kstv::bench
