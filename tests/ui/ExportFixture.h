// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs kestrova-export on a folder of its own, filled from the demo generator.
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demo/DemoData.h"

namespace kstv::test {

// Each test builds an ExportFolder, which writes the demo files into a temporary directory, then
// calls Run. Run puts --dir and that path before the given arguments and passes them to RunExport,
// which returns the exit code and both output streams as an ExportRun.
struct ExportRun {
  int ExitCode = -1;
  std::string Out, Err;
};

// kestrova-export args...
inline ExportRun RunExport(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  QProcess process;
  process.start(KSTV_BIN_DIR "/kestrova-export", list);
  process.waitForFinished(60000);
  // After a crash exitCode() holds no valid value, so the result is -1.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

class ExportFolder {
 public:
  explicit ExportFolder(const DemoFiles& files = MakeDemoFiles()) { WriteDemoFiles(files, Path()); }
  std::filesystem::path Path() const { return dir_.path().toStdString(); }
  std::filesystem::path File(const std::string& name) const { return Path() / name; }

  // kestrova-export --dir <this folder> args...
  ExportRun Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--dir", Path().string()});
    return RunExport(args);
  }

 private:
  // Deletes the directory when destroyed, so paths from File() lead nowhere once the ExportFolder
  // is gone.
  QTemporaryDir dir_;
};

}  // namespace kstv::test
