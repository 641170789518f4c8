#pragma once
// The program's one output: a reporter that keeps the median of every
// benchmark over its repetitions and the fitted growth of the families, prints
// nothing while they run (a dot per report on stderr), and prints the figure
// table at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kstv::bench {

class SummaryReporter : public benchmark::BenchmarkReporter {
 public:
  // header: lines printed above the table (machine, settings).
  explicit SummaryReporter(std::vector<std::string> header) : header_(std::move(header)) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Whether every figure met its goal and every growth was linear or better.
  bool AllMet() const { return allMet_; }

 private:
  struct Fit {
    benchmark::BigO Complexity = benchmark::oNone;
    double Rms = 0;  // relative
  };

  void PrintFigures(std::ostream& out);
  void PrintGrowths(std::ostream& out);

  std::vector<std::string> header_;
  std::map<std::string, double> medians_;  // seconds per iteration
  std::map<std::string, double> singles_;  // without repetitions: the one run
  std::map<std::string, std::string> errors_;
  std::map<std::string, Fit> fits_;
  // Of the growth families: N -> the fastest repetition's seconds per iteration.
  std::map<std::string, std::map<int64_t, double>> fastest_;
  std::vector<std::string> misses_;
  bool allMet_ = true;
};

}  // namespace kstv::bench
