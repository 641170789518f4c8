// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the user waits for it, whole processes from exec to the first
// painted window: the editor (the build's, on the demo files beside it) until
// its main window has painted, and again until every window has, with
// every tool window opened at start (KSTV_EXIT_AT_FIRST_PAINT); and what
// they are measured against, a bare Qt program that paints one widget.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/Benchmarks.h"
#include "bench/Register.h"

namespace kstv::bench {

namespace {

constexpr int ProcessTimeoutMs = 60'000;

std::string ProgramPath(const char* name) {
  const std::filesystem::path path = std::filesystem::path(KSTV_BIN_DIR) / name;
  if (!std::filesystem::exists(path)) throw std::runtime_error(path.string() + " is not built");
  return path.string();
}

// Runs program until it ends, which it does at its first paint.
void RunOnce(const QString& program, const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, {});
  const bool ended = child.waitForFinished(ProcessTimeoutMs);
  if (!ended) child.kill();
  if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    throw std::runtime_error(program.toStdString() + " did not end at its first paint: " +
                             child.readAll().left(300).toStdString());
}

// exitAt: the value of KSTV_EXIT_AT_FIRST_PAINT, empty for the bare program.
void StartToFirstPaint(benchmark::State& state, const char* name, const char* exitAt) {
  const QString program = QString::fromStdString(ProgramPath(name));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A fresh user: no stored window places or scale, no recovery file to offer,
  // and the user's own settings left as they are.
  const QTemporaryDir user;
  if (!user.isValid()) throw std::runtime_error("no temporary folder for the settings");
  environment.insert("XDG_CONFIG_HOME", user.filePath("config"));
  environment.insert("XDG_DATA_HOME", user.filePath("data"));
  if (*exitAt != '\0') environment.insert("KSTV_EXIT_AT_FIRST_PAINT", exitAt);
  RunOnce(program, environment);  // the files and libraries in the page cache
  for (auto _ : state) RunOnce(program, environment);
}

}  // namespace

void RegisterStartupProcessBenchmarks() {
  Register("FirstPaint.bare", [](benchmark::State& s) {
    StartToFirstPaint(s, "kestrova_bench_bare", "");
  })->Unit(benchmark::kMillisecond);
  Register("FirstPaint.main", [](benchmark::State& s) {
    StartToFirstPaint(s, "kestrova", "main");
  })->Unit(benchmark::kMillisecond);
  Register("FirstPaint.all", [](benchmark::State& s) {
    StartToFirstPaint(s, "kestrova", "all");
  })->Unit(benchmark::kMillisecond);
}

}  // namespace kstv::bench
