#include "bench/SummaryReporter.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "bench/Figures.h"

namespace kstv::bench {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The benchmark's name without the repetition and time settings.
std::string KeyOf(const Run& run) {
  const auto& name = run.run_name;
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double SecondsPerIteration(const Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

constexpr std::pair<benchmark::BigO, const char*> BigONames[] = {
    {benchmark::o1, "O(1)"},        {benchmark::oN, "O(N)"},      {benchmark::oNSquared, "O(N^2)"},
    {benchmark::oNCubed, "O(N^3)"}, {benchmark::oLogN, "O(lgN)"}, {benchmark::oNLogN, "O(NlgN)"},
};

const char* BigOText(benchmark::BigO o) {
  for (const auto& [bigO, name] : BigONames)
    if (bigO == o) return name;
  return "?";
}

// A linear cost adds the same for every unit at every N. Between the two
// slopes, N lg N grows 1.4 times for the drag step (1, 64, 255 enemies) and
// 1.2 times for the config (1K, 8K, 32K cells), N squared 4.9 and 4.5 times.
constexpr double MaxSlopeGrowth = 1.5;

std::string Time(double seconds) {
  char text[32];
  if (seconds >= 1e-3)
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  return text;
}

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Padded(const std::string& text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

bool SummaryReporter::ReportContext(const Context&) {
  std::cerr << "Running the benchmarks (a dot per report)";
  return true;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  std::cerr << '.' << std::flush;
  for (const Run& run : runs) {
    const std::string key = KeyOf(run);
    if (run.error_occurred) {
      errors_[key] = run.error_message;
      continue;
    }
    if (run.run_type == Run::RT_Iteration) {
      singles_[key] = SecondsPerIteration(run);
    } else if (run.aggregate_name == "median") {
      medians_[key] = SecondsPerIteration(run);
    } else if (run.aggregate_name == "min" && !run.run_name.args.empty()) {
      fastest_[run.run_name.function_name][std::stoll(run.run_name.args)] =
          SecondsPerIteration(run);
    } else if (run.report_big_o) {
      fits_[run.run_name.function_name].Complexity = run.complexity;
    } else if (run.report_rms) {
      fits_[run.run_name.function_name].Rms =
          run.real_accumulated_time * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
}

void SummaryReporter::Finalize() {
  std::cerr << '\n';
  std::ostream& out = GetOutputStream();
  for (const std::string& line : header_) out << line << '\n';
  out << '\n';
  PrintFigures(out);
  out << '\n';
  PrintGrowths(out);
  out << '\n';
  if (misses_.empty()) {
    out << "Every figure meets its goal.\n";
  } else {
    out << "Missed:\n";
    for (const std::string& m : misses_) out << "  " << m << '\n';
  }
  for (const auto& [name, message] : errors_) out << "Failed: " << name << ": " << message << '\n';
  if (!errors_.empty()) allMet_ = false;
}

void SummaryReporter::PrintFigures(std::ostream& out) {
  auto value = [this](const std::string& key) -> std::optional<double> {
    if (auto m = medians_.find(key); m != medians_.end()) return m->second;
    if (auto s = singles_.find(key); s != singles_.end()) return s->second;
    return std::nullopt;
  };
  constexpr size_t LabelWidth = 56;
  out << Padded("figure", LabelWidth) << Padded("median", 11, true) << "  "
      << Padded("baseline", 18) << Padded("ratio", 7, true) << Padded("goal", 8, true) << '\n';
  out << std::string(LabelWidth + 11 + 2 + 18 + 7 + 8 + 6, '-') << '\n';
  for (const Figure& f : Figures()) {
    const std::optional<double> t = value(f.Run), b = value(f.Baseline);
    out << Padded(f.Label, LabelWidth);
    if (!t || !b || *b <= 0) {
      out << "  (not measured)\n";  // filtered out, or failed (listed at the end)
      continue;
    }
    const double ratio = *t / *b;
    const std::string baseline = std::string(f.Baseline) == "B.memcpy" ? "B" : f.Baseline;
    out << Padded(Time(*t), 11, true) << "  " << Padded(baseline, 18)
        << Padded(Number("%.2f", ratio), 7, true);
    if (f.Goal <= 0) {
      out << Padded("-", 8, true) << '\n';
      continue;
    }
    const bool met = ratio <= f.Goal;
    out << Padded("<= " + Number("%g", f.Goal), 8, true) << (met ? "  ok" : "  MISS") << '\n';
    if (!met) {
      misses_.push_back(std::string(f.Label) + ": " + Number("%.2f", ratio) + " > " +
                        Number("%g", f.Goal));
      allMet_ = false;
    }
  }
}

void SummaryReporter::PrintGrowths(std::ostream& out) {
  const double b = medians_.count("B.memcpy") ? medians_["B.memcpy"] : singles_["B.memcpy"];
  constexpr size_t LabelWidth = 40;
  out << Padded("growth", LabelWidth) << Padded("library fit", 12) << Padded("RMS", 5, true)
      << "   " << Padded("cost per added unit, to N's last but one, then on", 42) << '\n';
  out << std::string(LabelWidth + 12 + 5 + 3 + 42 + 6, '-') << '\n';
  for (const Growth& g : Growths()) {
    out << Padded(g.Label, LabelWidth);
    const auto fit = fits_.find(g.Family);
    out << Padded(fit == fits_.end() ? "-" : BigOText(fit->second.Complexity), 12)
        << Padded(fit == fits_.end() ? "-" : Number("%.0f%%", 100 * fit->second.Rms), 5, true)
        << "   ";
    const auto points = fastest_.find(g.Family);
    if (points == fastest_.end() || points->second.size() < 3 || b <= 0) {
      out << "(not measured)\n";
      continue;
    }
    // The slope of the fastest times from the smallest N to the last but one,
    // and from there to the largest: spans wide enough for the machine's noise.
    const auto& at = points->second;
    auto slope = [](auto from, auto to) {
      return (to->second - from->second) / static_cast<double>(to->first - from->first);
    };
    const auto lastButOne = std::prev(at.end(), 2);
    const double first = slope(at.begin(), lastButOne);
    const double last = slope(lastButOne, std::prev(at.end()));
    const double growth = first > 0 ? last / first : 0;
    const bool met = first > 0 && growth <= MaxSlopeGrowth;
    out << Padded(Number("%.3g", first / b) + " B to " + Number("%.3g", last / b) + " B (x" +
                      Number("%.2f", growth) + ")",
                  42)
        << (met ? "  ok" : "  MISS") << '\n';
    if (!met) {
      misses_.push_back(std::string(g.Label) + ": each added unit costs x" +
                        Number("%.2f", growth) + " as much at the last step as at the first");
      allMet_ = false;
    }
  }
}

}  // namespace kstv::bench
