// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmark library's reporter for the program: it prints nothing while
// the benchmarks run (a dot per report on stderr) and keeps what they measured
// for the table (bench/SummaryTable.h).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Results.h"

namespace kstv::bench {

class SummaryReporter : public benchmark::BenchmarkReporter {
 public:
  // progress: the line's start on stderr, before the dots.
  explicit SummaryReporter(std::string progress) : progress_(std::move(progress)) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  const Results& Measured() const { return results_; }

 private:
  std::string progress_;
  Results results_;
};

}  // namespace kstv::bench
