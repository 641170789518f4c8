// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every row loop side by side: the process reads KSTV_ROW_LOOP once, so the
// program runs itself once per loop, fastest first, as a child process with
// KSTV_ROW_LOOP set and ResultsFlag naming the file that receives what the
// child measured. A child that fails (the library's statistics have ended a
// run under random interleaving) runs once more without interleaving; a run
// that fails again is a failed column, and the other loops still run.
#include <string>
#include <vector>

#include "bench/SummaryTable.h"

namespace kstv::bench {

// "--kstv_results=FILE": run with the environment's loop, write the results to
// FILE instead of printing the table.
inline constexpr const char* ResultsFlag = "--kstv_results=";

// The flag the second try of a failed run adds (a later flag wins).
inline constexpr const char* NoInterleavingFlag = "--benchmark_enable_random_interleaving=false";

// program: this program's path; loops: the loops to run, in order; flags: the
// benchmark library's flags to pass on. A --benchmark_filter among them
// applies to every run; without one, the runs after the first measure only
// what goes through the row loop.
std::vector<LoopRun> RunLoops(const std::string& program,
                              const std::vector<RowConverter::Path>& loops,
                              const std::vector<std::string>& flags);

}  // namespace kstv::bench
