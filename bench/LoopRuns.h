#pragma once
// Every row loop side by side: the process reads KSTV_ROW_LOOP once, so the
// program runs itself once per loop the processor can run, fastest first, as a
// child process with KSTV_ROW_LOOP set and ResultsFlag naming the file that
// receives what the child measured.
#include <string>
#include <vector>

#include "bench/SummaryTable.h"

namespace kstv::bench {

// "--kstv_results=FILE": run with the environment's loop, write the results to
// FILE instead of printing the table.
inline constexpr const char* ResultsFlag = "--kstv_results=";

// program: this program's path; flags: the benchmark library's flags to pass
// on. A --benchmark_filter among them applies to every run; without one, the
// runs after the first measure only what goes through the row loop.
std::vector<LoopRun> RunEveryLoop(const std::string& program,
                                  const std::vector<std::string>& flags);

}  // namespace kstv::bench
