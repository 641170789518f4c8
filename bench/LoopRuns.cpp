// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/LoopRuns.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

namespace kstv::bench {

namespace {

// The length is passed along because a string_view need not end in a null character. The name
// becomes both the child's KSTV_ROW_LOOP value and its results file name.
QString LoopName(RowConverter::Path loop) {
  const std::string_view name = RowConverter::Name(loop);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool HasFilter(const std::vector<std::string>& flags) {
  return std::any_of(flags.begin(), flags.end(), [](const std::string& flag) {
    return flag.rfind("--benchmark_filter", 0) == 0;
  });
}

// An empty Failure in the returned run means that Measured was read; RunLoops decides on a retry
// by that.
LoopRun RunOneLoop(const std::string& program, QStringList arguments, RowConverter::Path loop,
                   const QString& resultsFile) {
  LoopRun run{loop, {}, {}, {}};
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KSTV_ROW_LOOP", LoopName(loop));
  // The list is this call's own copy, so a second try does not carry the results flag twice.
  arguments.prepend(QString(ResultsFlag) + resultsFile);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QString::fromStdString(program), arguments);
  // Waits without a time limit. A child that could not be started also ends up here, as the wait
  // then returns false.
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
    run.Failure = "ended abnormally (" + child.errorString().toStdString() + ")";
    return run;
  }
  if (child.exitCode() != 0) {
    run.Failure = "exit status " + std::to_string(child.exitCode());
    return run;
  }
  std::ifstream in(resultsFile.toStdString());
  std::optional<Results> measured = Read(in);
  if (!measured)
    run.Failure = "its results file is unreadable";
  else
    run.Measured = std::move(*measured);
  return run;
}

}  // namespace

std::vector<LoopRun> RunLoops(const std::string& program,
                              const std::vector<RowConverter::Path>& loops,
                              const std::vector<std::string>& flags) {
  std::vector<LoopRun> runs;
  QTemporaryDir folder;
  if (!folder.isValid()) {
    // One failed run carries the reason back to the caller, in place of an empty list.
    runs.push_back({RowConverter::Chosen().Loop, {}, "no temporary folder for the results", {}});
    return runs;
  }
  QStringList common;
  for (const std::string& flag : flags) common << QString::fromStdString(flag);
  for (const RowConverter::Path loop : loops) {
    QStringList arguments = common;
    // A failed run is added to the list too, so only the first loop goes unfiltered, whatever its
    // outcome. With three loops and no filter given, the first measures everything and the other
    // two just what RowLoopFilter selects.
    if (!runs.empty() && !HasFilter(flags))
      arguments << QString::fromStdString("--benchmark_filter=" + RowLoopFilter());
    const QString file = folder.filePath(LoopName(loop));
    LoopRun run = RunOneLoop(program, arguments, loop, file);
    if (!run.Failure.empty()) {
      std::cerr << "\nThe " << RowConverter::Name(loop) << " run failed (" << run.Failure
                << "); once more without interleaving.\n";
      // The flag goes at the end of the list, after the caller's flags, so it overrides an
      // interleaving flag among them.
      LoopRun again = RunOneLoop(program, arguments << NoInterleavingFlag, loop, file);
      // Keeps the first try's reason even if the second succeeds; a second failure stands in
      // Failure beside it.
      again.Retried = run.Failure;
      run = std::move(again);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace kstv::bench
