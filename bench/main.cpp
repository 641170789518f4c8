// Benchmark main: a QApplication on the offscreen platform (the window figures
// run real windows and events), the demo files in a temporary folder, every
// benchmark with repetitions interleaved at random (so that a drift of the
// shared machine's speed spreads over all figures alike), and the one table.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/SummaryReporter.h"
#include "render/RowConverter.h"

namespace {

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

std::vector<std::string> Header() {
  std::array<uint32_t, 256> colours{};
  const bool vectorised = kstv::RowConverter(colours).Vectorised();
  return {
      "Kestrova X benchmarks: " + std::to_string(Cores()) + " cores (nproc), " + CpuModel(),
      "Each figure: the median over the repetitions of its real time per iteration, divided",
      "by its baseline's median (B unless named); lower is better.",
      std::string("SetDIBits uses ") +
          (vectorised ? "the AVX-512 VBMI row loop here" : "the portable row loop here") + ".",
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreenNotices);
  QApplication app(argc, argv);

  QTemporaryDir root;
  if (!root.isValid()) return 1;
  kstv::bench::Fixtures fixtures(root.path().toStdString());
  kstv::bench::RegisterBaseline();
  kstv::bench::RegisterRenderBenchmarks(fixtures);
  kstv::bench::RegisterWindowBenchmarks(fixtures);
  kstv::bench::RegisterEnemyDragBenchmarks(fixtures);
  kstv::bench::RegisterConfigBenchmarks();
  kstv::bench::RegisterStartupBenchmarks(fixtures);
  kstv::bench::RegisterReplayBenchmarks(fixtures);

  std::vector<char*> args = {argv[0]};
  for (const char* flag : DefaultFlags) args.push_back(const_cast<char*>(flag));
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  kstv::bench::SummaryReporter reporter(Header());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.AllMet() ? 0 : 2;
}
