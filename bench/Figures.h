#pragma once
// The figures the program reports: each a benchmark's median time over the
// repetitions divided by its baseline's median, with the goal it must meet
// (ratio at most Goal); and the benchmark families whose growth is fitted.
#include <span>

namespace kstv::bench {

struct Figure {
  const char* Label;
  const char* Run;       // benchmark name: function name, then "/" and the argument
  const char* Baseline;  // benchmark name of the denominator
  double Goal;           // 0: shown for comparison, no goal
};

struct Growth {
  const char* Label;
  const char* Family;  // benchmark function name whose arguments are N
};

std::span<const Figure> Figures();
std::span<const Growth> Growths();

}  // namespace kstv::bench
