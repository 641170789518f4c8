// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures the program reports: each a benchmark's median time over the
// repetitions divided by its baseline's median, with the goal it must meet
// (ratio at most Goal); and the benchmark families whose growth is fitted.
// Those that go through the row loop (SetDIBits) are measured on every row
// loop the processor runs, the others once.
#include <array>
#include <span>

#include "render/RowConverter.h"

namespace kstv::bench {

// A goal for each row loop, indexed by RowConverter::Path.
using LoopGoals = std::array<double, 4>;

struct Figure {
  const char* Label;
  const char* Run;       // benchmark name: function name, then "/" and the argument
  const char* Baseline;  // benchmark name of the denominator
  double Goal;           // 0: shown for comparison, no goal
  bool RowLoop = false;
  const LoopGoals* ByLoop = nullptr;  // in place of Goal
};

struct Growth {
  const char* Label;
  const char* Family;  // benchmark function name whose arguments are N
  bool RowLoop = false;
};

std::span<const Figure> Figures();
std::span<const Growth> Growths();

// The figure's goal on a row loop; 0: none.
double GoalOn(const Figure& figure, RowConverter::Path loop);

}  // namespace kstv::bench
