// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SummaryTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <utility>

#include "bench/Figures.h"

namespace kstv::bench {

namespace {

// Any other value, such as oNone for a family whose fit never arrived, is printed as "?".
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

// Shared by the heading, the rule under it and the rows of the figure table, which line up only
// while all use the same widths.
constexpr size_t TimeWidth = 9, GoalWidth = 12, LoopWidth = 9;

// 0.0123 s prints as "12.30 ms" and 0.0005 s as "500.0 us"; exactly 1 ms still counts as
// milliseconds.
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

// Text wider than the column is returned whole, never cut, so it pushes the rest of its row to the
// right. right puts the spaces before the text.
std::string Padded(const std::string& text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

std::string LoopName(RowConverter::Path loop) { return std::string(RowConverter::Name(loop)); }

// What the verdict gathers while the tables are printed.
struct Tally {
  // One entry here is enough for the verdict Missed.
  std::vector<std::string> Misses;
  // Cells and growth rows without a value and without a failure to explain it.
  int Unmeasured = 0;
};

// Goals that differ by row loop are listed in the columns' order.
std::string GoalText(const Figure& f, std::span<const LoopRun> runs) {
  // Without ByLoop the first run's goal stands for all. With it, goals of 1.5 and none give
  // "1.5/-".
  std::string text;
  for (const LoopRun& run : runs) {
    if (!text.empty() && !f.ByLoop) break;
    const double goal = GoalOn(f, run.Loop);
    if (!text.empty()) text += '/';
    text += goal > 0 ? Number("%g", goal) : std::string("-");
  }
  return text;
}

// A figure's label for the list of misses: an indented row's label follows
// the label of the row it belongs to.
std::string MissLabel(const Figure& f) {
  // Under a row "Draw", the label "  shown" becomes "Draw, shown"; with no unindented row before
  // it, just "shown". The search stops at f by address, so f must be the element of Figures()
  // itself, not a copy.
  const std::string label = f.Label;
  if (label.rfind("  ", 0) != 0) return label;
  const Figure* parent = nullptr;
  for (const Figure& row : Figures()) {
    if (&row == &f) break;
    if (row.Label[0] != ' ') parent = &row;
  }
  return parent ? std::string(parent->Label) + "," + label.substr(1) : label.substr(2);
}

// One cell of a figure's row: its ratio, "!" after it when it misses.
std::string FigureCell(const Figure& f, const LoopRun& run, Tally& tally) {
  // Both times come from the same run, so each loop's ratio is against the baseline measured
  // beside it.
  const std::optional<double> t = run.Measured.Seconds(f.Run), b = run.Measured.Seconds(f.Baseline);
  if (!t || !b || *b <= 0) {
    // Failed runs and benchmarks are listed at the end; the rest were filtered out.
    if (run.Failure.empty() && !run.Measured.Errors.count(f.Run) &&
        !run.Measured.Errors.count(f.Baseline))
      ++tally.Unmeasured;
    return "-";
  }
  // A goal of zero or less means that there is none: the ratio is shown but cannot miss. A ratio
  // equal to the goal meets it. With a goal of 1.5, 3.1 us over 2 us gives "1.55!" and an entry in
  // the misses.
  const double ratio = *t / *b, goal = GoalOn(f, run.Loop);
  // The space takes the place of the "!" so that the digits stay aligned.
  if (goal <= 0 || ratio <= goal) return Number("%.2f", ratio) + " ";
  tally.Misses.push_back(MissLabel(f) + " [" + LoopName(run.Loop) + "]: " + Number("%.2f", ratio) +
                         " > " + Number("%g", goal));
  return Number("%.2f", ratio) + "!";
}

void PrintFigures(std::ostream& out, std::span<const LoopRun> runs, Tally& tally) {
  size_t labelWidth = 0;
  for (const Figure& f : Figures()) labelWidth = std::max(labelWidth, std::string(f.Label).size());
  labelWidth += 2;
  out << Padded("figure", labelWidth) << Padded("time", TimeWidth, true)
      << Padded("goal", GoalWidth, true);
  for (const LoopRun& run : runs) out << Padded(LoopName(run.Loop) + " ", LoopWidth, true);
  out << '\n' << std::string(labelWidth + TimeWidth + GoalWidth + LoopWidth * runs.size(), '-');
  out << '\n';
  for (const Figure& f : Figures()) {
    // front() needs at least one run; PrintSummary returns before this when there are none.
    const std::optional<double> t = runs.front().Measured.Seconds(f.Run);
    out << Padded(f.Label, labelWidth) << Padded(t ? Time(*t) : "-", TimeWidth, true)
        << Padded(GoalText(f, runs), GoalWidth, true);
    // Later runs leave the other figures' cells blank without calling FigureCell, which would
    // count them as unmeasured.
    for (size_t i = 0; i < runs.size(); ++i)
      out << Padded(i == 0 || f.RowLoop ? FigureCell(f, runs[i], tally) : "", LoopWidth, true);
    out << '\n';
  }
}

// The slope of the fastest times from the smallest N to the last but one, and
// from there to the largest: spans wide enough for the machine's noise.
void PrintGrowth(std::ostream& out, const Growth& g, const LoopRun& run, Tally& tally) {
  // The fit is shown for information only; the verdict rests on the slopes below.
  const auto fit = run.Measured.Fits.find(g.Family);
  out << Padded(LoopName(run.Loop), 9)
      << Padded(fit == run.Measured.Fits.end() ? "-" : BigOText(fit->second.Complexity), 7)
      << Padded(fit == run.Measured.Fits.end() ? "-" : Number("%.0f%%", 100 * fit->second.Rms), 4,
                true)
      << "  ";
  const std::optional<double> b = run.Measured.Seconds("B.memcpy");
  const auto points = run.Measured.Fastest.find(g.Family);
  // Two slopes need three different N, and the costs are printed as multiples of B.memcpy's time.
  if (points == run.Measured.Fastest.end() || points->second.size() < 3 || !b || *b <= 0) {
    if (run.Failure.empty()) ++tally.Unmeasured;
    out << "-\n";
    return;
  }
  const auto& at = points->second;
  // The map is sorted by N, so begin is the smallest and the last element the largest. For N of 1,
  // 64 and 255 and a time of N squared, the slopes are 4095/63 = 65 and 60929/191 = 319, a growth
  // of 4.9 and a miss. A fixed cost cancels out in the differences.
  auto slope = [](auto from, auto to) {
    return (to->second - from->second) / static_cast<double>(to->first - from->first);
  };
  const auto lastButOne = std::prev(at.end(), 2);
  const double first = slope(at.begin(), lastButOne);
  const double last = slope(lastButOne, std::prev(at.end()));
  // A first slope of zero or below allows no ratio: the growth is printed as 0.00 and the row is a
  // miss.
  const double growth = first > 0 ? last / first : 0;
  const bool met = first > 0 && growth <= MaxSlopeGrowth;
  out << Padded(Number("%.3g", first / *b) + " B to " + Number("%.3g", last / *b) + " B (x" +
                    Number("%.2f", growth) + ")",
                32)
      << (met ? "  ok" : "  MISS") << '\n';
  if (!met)
    tally.Misses.push_back(std::string(g.Label) + " [" + LoopName(run.Loop) +
                           "]: each added unit costs x" + Number("%.2f", growth) +
                           " as much at the last step as at the first");
}

void PrintGrowths(std::ostream& out, std::span<const LoopRun> runs, Tally& tally) {
  constexpr size_t LabelWidth = 37;
  out << Padded("growth", LabelWidth) << Padded("loop", 9) << Padded("fit", 7)
      << Padded("RMS", 4, true) << "  cost per added unit\n";
  // The sum of the column widths, ending with the cost column's 32 and the 6 characters of "
  // MISS".
  out << std::string(LabelWidth + 9 + 7 + 4 + 2 + 32 + 6, '-') << '\n';
  for (const Growth& g : Growths())
    for (size_t i = 0; i < runs.size(); ++i) {
      // Only the first run has the families that do not go through the row loop.
      if (i > 0 && !g.RowLoop) break;
      out << Padded(i == 0 ? g.Label : "", LabelWidth);
      PrintGrowth(out, g, runs[i], tally);
    }
  out << "Cost per added unit: from the smallest N to the last but one, then on to the largest\n"
      << "(the fastest repetition at each N); a linear cost grows x" << MaxSlopeGrowth
      << " at most.\n";
}

// Benchmark names contain dots, which unescaped would match any character: B.memcpy becomes
// B\.memcpy.
std::string Escaped(const std::string& name) {
  std::string text;
  for (const char c : name) {
    if (std::string_view(".[]()*+?^$|\\{}").find(c) != std::string_view::npos) text += '\\';
    text += c;
  }
  return text;
}

}  // namespace

Verdict PrintSummary(std::ostream& out, const std::vector<std::string>& header,
                     std::span<const LoopRun> runs) {
  for (const std::string& line : header) out << line << '\n';
  out << '\n';
  // No runs at all is a failure, and the tables below read the first run.
  if (runs.empty()) return Verdict::Missed;
  // The tables must be printed before the verdict is formed, since printing them is what fills the
  // tally.
  Tally tally;
  PrintFigures(out, runs, tally);
  out << '\n';
  PrintGrowths(out, runs, tally);
  out << '\n';
  bool failed = false;
  for (const LoopRun& run : runs) {
    // A retry is only reported; if the second try succeeded it does not count as a failure.
    if (!run.Retried.empty())
      out << "Run again without interleaving: the " << LoopName(run.Loop)
          << " run, whose first try failed: " << run.Retried << '\n';
    if (!run.Failure.empty()) {
      out << "Failed: the " << LoopName(run.Loop) << " run: " << run.Failure << '\n';
      failed = true;
    }
    for (const auto& [name, message] : run.Measured.Errors) {
      out << "Failed [" << LoopName(run.Loop) << "]: " << name << ": " << message << '\n';
      failed = true;
    }
  }
  if (!tally.Misses.empty()) {
    out << "Missed:\n";
    for (const std::string& m : tally.Misses) out << "  " << m << '\n';
  }
  if (tally.Unmeasured > 0)
    out << "Not measured (filtered out): " << tally.Unmeasured << " entries of the tables"
        << (failed || !tally.Misses.empty() ? ".\n" : "; the measured ones meet their goals.\n");
  // A miss or failure outranks unmeasured entries. main ends with 2 for Missed alone, so a
  // filtered run whose measured figures meet their goals ends with 0.
  if (failed || !tally.Misses.empty()) return Verdict::Missed;
  if (tally.Unmeasured > 0) return Verdict::Unmeasured;
  out << "Every figure meets its goal.\n";
  return Verdict::AllMet;
}

std::string WithBaselines(const std::string& filter) {
  // An empty filter already selects everything.
  if (filter.empty() || filter.front() == '-') return filter;
  // The library matches names as an extended regular expression does; one it
  // cannot read runs every baseline.
  std::optional<std::regex> selects;
  // On an error selects stays empty, and the loop below then takes every figure as selected.
  try {
    selects.emplace(filter, std::regex::extended);
  } catch (const std::regex_error&) {
  }
  std::set<std::string> runs, names = {Escaped("B.memcpy")};  // the growth rows' baseline
  for (const Figure& f : Figures())
    if (!selects || std::regex_search(f.Run, *selects)) runs.insert(f.Run);
  // A baseline's own baseline too (a figure whose run is another's baseline).
  for (bool added = true; added;) {
    added = false;
    for (const Figure& f : Figures())
      if (runs.count(f.Run) && runs.insert(f.Baseline).second) added = true;
  }
  for (const Figure& f : Figures())
    if (runs.count(f.Run)) names.insert(Escaped(f.Baseline));
  std::string baselines;
  for (const std::string& name : names) baselines += (baselines.empty() ? "" : "|") + name;
  // The parentheses keep a "|" in the given filter to itself. The anchors make a baseline match by
  // its full name only, not every benchmark whose name contains it.
  return "(" + filter + ")|^(" + baselines + ")$";
}

// The set drops baselines that several figures share.
std::string RowLoopFilter() {
  std::set<std::string> names;
  for (const Figure& f : Figures())
    if (f.RowLoop) {
      names.insert(Escaped(f.Run));
      names.insert(Escaped(f.Baseline));
    }
  // A family runs once per N under names such as the family and "/64", so the pattern accepts any
  // number after the slash.
  for (const Growth& g : Growths())
    if (g.RowLoop) names.insert(Escaped(g.Family) + "/[0-9]+");
  std::string filter;
  for (const std::string& name : names) filter += (filter.empty() ? "" : "|") + name;
  return "^(" + filter + ")$";
}

}  // namespace kstv::bench
