// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark main. It runs itself as a child once per row loop the processor
// can run (only the one KSTV_ROW_LOOP names, when it is set; bench/LoopRuns.h)
// and prints the runs side by side, so that a run the benchmark library ends
// is tried again and never takes the table with it. As such a child it runs
// the benchmarks: a QApplication on the platform QT_QPA_PLATFORM names
// (offscreen by default; the window figures run real windows and events), the
// demo files in a temporary folder, every benchmark with repetitions
// interleaved at random (so that a drift of the shared machine's speed spreads
// over all figures alike).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/EditorStart.h"
#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/LoopRuns.h"
#include "bench/SummaryReporter.h"
#include "bench/SummaryTable.h"
#include "render/RowConverter.h"

namespace {

using kstv::RowConverter;
using namespace kstv::bench;

// Defaults that the command line may override (a later flag wins).
constexpr std::array<const char*, 3> DefaultFlags = {
    "--benchmark_repetitions=10",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_min_time=0.1",
};

// The offscreen platform's notices about what it cannot do (raise a window)
// would interleave with the table.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains("does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown";
}

int Cores() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

std::string Name(RowConverter::Path loop) { return std::string(RowConverter::Name(loop)); }

// Which loops ran: every runnable one, or the one KSTV_ROW_LOOP chose.
std::vector<std::string> LoopLines(bool everyLoop) {
  const auto runnable = RowConverter::Runnable();
  if (everyLoop) {
    std::string loops;
    for (auto loop = runnable.rbegin(); loop != runnable.rend(); ++loop)
      loops += (loops.empty() ? "" : ", ") + Name(*loop);
    return {"Row loops, the fastest first: " + loops + ". Each is a whole run with KSTV_ROW_LOOP",
            "set; after the first, only the figures through the row loop. time: the first run's."};
  }
  const RowConverter::Choice& choice = RowConverter::Chosen();
  if (choice.Note.empty()) return {"Row loop: " + Name(choice.Loop) + ", as KSTV_ROW_LOOP asks."};
  return {"Row loop: " + Name(choice.Loop) + ", the fastest here: " + choice.Note + "."};
}

std::string PlatformLine() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray display = qgetenv("DISPLAY");
  if (platform.isEmpty() || platform == "offscreen") return "Qt platform: offscreen.";
  return "Qt platform: " + platform.toStdString() +
         (display.isEmpty() ? "" : " on display " + display.toStdString()) + ".";
}

std::vector<std::string> Header(bool everyLoop) {
  std::vector<std::string> lines = {
      "Kestrova X benchmarks: " + std::to_string(Cores()) + " cores (nproc), " + CpuModel(),
      PlatformLine(),
      "Each figure: the median over the repetitions of its real time per iteration, divided",
      "by its baseline's median (B unless named); lower is better; ! marks a miss.",
  };
  for (std::string& line : LoopLines(everyLoop)) lines.push_back(std::move(line));
  return lines;
}

// The benchmarks on this process's row loop.
kstv::bench::Results RunBenchmarks(int argc, char** argv, const std::vector<std::string>& flags) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreenNotices);
  QApplication app(argc, argv);
  kstv::editor::SetUpApplication();  // the editor's font and icons

  QTemporaryDir root;
  if (!root.isValid()) throw std::runtime_error("no temporary folder for the demo files");
  Fixtures fixtures(root.path().toStdString());
  RegisterBaseline();
  RegisterRenderBenchmarks(fixtures);
  RegisterWindowBenchmarks(fixtures);
  RegisterEnemyDragBenchmarks(fixtures);
  RegisterClickBenchmarks(fixtures);
  RegisterDragReleaseBenchmarks(fixtures);
  RegisterPaintBenchmarks(fixtures);
  RegisterConfigBenchmarks();
  RegisterStartupBenchmarks(fixtures);
  RegisterStartupProcessBenchmarks();
  RegisterReplayBenchmarks(fixtures);
  RegisterAnswerBenchmarks(fixtures);

  std::vector<std::string> all = {argv[0]};
  all.insert(all.end(), DefaultFlags.begin(), DefaultFlags.end());
  const std::string filterFlag = "--benchmark_filter=";
  for (const std::string& flag : flags)
    all.push_back(flag.rfind(filterFlag, 0) == 0
                      ? filterFlag + WithBaselines(flag.substr(filterFlag.size()))
                      : flag);
  std::vector<char*> args;
  for (std::string& a : all) args.push_back(a.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data()))
    throw std::runtime_error("unrecognised arguments");

  SummaryReporter reporter("Running the benchmarks on the " + Name(RowConverter::Chosen().Loop) +
                           " row loop");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Measured();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> flags;
  std::optional<std::string> resultsFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(ResultsFlag, 0) == 0)
      resultsFile = arg.substr(std::string(ResultsFlag).size());
    else
      flags.push_back(arg);
  }
  if (resultsFile) {
    try {
      const Results measured = RunBenchmarks(argc, argv, flags);
      std::ofstream out(*resultsFile);
      Write(out, measured);
      return out.good() ? 0 : 1;
    } catch (const std::exception& e) {
      std::cerr << "kestrova_bench: " << e.what() << '\n';
      return 1;
    }
  }
  const char* requested = std::getenv("KSTV_ROW_LOOP");
  const bool everyLoop =
      (requested == nullptr || *requested == '\0') && RowConverter::Runnable().size() > 1;
  std::vector<RowConverter::Path> loops;
  if (everyLoop) {
    const auto runnable = RowConverter::Runnable();
    loops.assign(runnable.rbegin(), runnable.rend());
  } else {
    loops.push_back(RowConverter::Chosen().Loop);
  }
  QCoreApplication app(argc, argv);
  const std::vector<LoopRun> runs =
      RunLoops(QCoreApplication::applicationFilePath().toStdString(), loops, flags);
  const Verdict verdict = PrintSummary(std::cout, Header(everyLoop), runs);
  return verdict == Verdict::Missed ? 2 : 0;
}
