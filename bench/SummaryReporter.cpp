// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SummaryReporter.h"

#include <iostream>
#include <string>

namespace kstv::bench {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The benchmark's name without the repetition and time settings.
std::string KeyOf(const Run& run) {
  // With the argument 64 the key is the function name followed by "/64"; without arguments it is
  // the function name alone. Figures look their times up under this key.
  const auto& name = run.run_name;
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// The adjusted time is in the run's own unit: 5 for 5 ms, divided by 1000 gives 0.005 s.
double SecondsPerIteration(const Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

// Returning false would make the library run no benchmarks.
bool SummaryReporter::ReportContext(const Context&) {
  std::cerr << progress_ << " (a dot per report)";
  return true;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  std::cerr << '.' << std::flush;
  for (const Run& run : runs) {
    const std::string key = KeyOf(run);
    // A failed run keeps only its message; its time must not reach the other maps.
    if (run.error_occurred) {
      results_.Errors[key] = run.error_message;
      continue;
    }
    // A later repetition overwrites an earlier one.
    if (run.run_type == Run::RT_Iteration) {
      results_.Singles[key] = SecondsPerIteration(run);
    } else if (run.aggregate_name == "median") {
      results_.Medians[key] = SecondsPerIteration(run);
    } else if (run.aggregate_name == "min" && !run.run_name.args.empty()) {
      // Keyed by the number, not its text, so that the growth table walks the points in order of
      // N.
      results_.Fastest[run.run_name.function_name][std::stoll(run.run_name.args)] =
          SecondsPerIteration(run);
    } else if (run.report_big_o) {
      // Complexity and RMS arrive as two separate runs of the family, each filling its half of the
      // Fit.
      results_.Fits[run.run_name.function_name].Complexity = run.complexity;
    } else if (run.report_rms) {
      // The library stores the RMS divided by the unit's multiplier; multiplying restores the
      // relative value.
      results_.Fits[run.run_name.function_name].Rms =
          run.real_accumulated_time * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
}

void SummaryReporter::Finalize() { std::cerr << '\n'; }

}  // namespace kstv::bench
