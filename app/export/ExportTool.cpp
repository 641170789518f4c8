// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportTool.h"

#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/export/CommandLine.h"
#include "app/export/EventScript.h"
#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "config/Errors.h"
#include "config/ShownText.h"
#include "game/FileRead.h"
#include "game/FileWrite.h"
#include "game/Startup.h"
#include "game/TemporaryFiles.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// The files a command line names as its inputs, as they are now: those the
// text of --help or --version may not be written into either.
std::vector<InputFile> NamedInputs(const CommandLine& line,
                                   const std::filesystem::path& executableFolder) {
  StartupPaths paths;
  try {
    paths = PathsOfLine(line, executableFolder);
  } catch (const KstvError&) {
    // An image whose config is nowhere: the image alone; no data folder: none.
    if (line.Image) paths.Image = *line.Image;
  }
  const std::pair<std::string, std::filesystem::path> named[] = {
      {GameImageRole, paths.Image},
      {"config", paths.Config},
      {"palette", paths.Palette},
      {"events", line.Events.value_or(std::filesystem::path())}};
  std::vector<InputFile> inputs;
  for (const auto& [role, path] : named) {
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0)
      inputs.push_back({StampOf(st).Identity, role, path});
  }
  return inputs;
}

// A text to standard output under the write rule.
void Tell(const std::string& text, std::span<const InputFile> inputs) {
  const FileToWrite out{std::string(StandardOutputName),
                        {reinterpret_cast<const uint8_t*>(text.data()), text.size()}};
  WriteFiles(std::span(&out, 1), inputs);
}

// Qt's own warnings (a missing runtime folder, fonts) are not ours to print:
// stderr carries only the one-line failure.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "kestrova-export: %s\n", qPrintable(message));
}

}  // namespace

int RunExport(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  // The whole command line is ours: Qt is given none of it to take options from.
  const std::vector<std::string> args(argv + 1, argv + argc);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // The windows are designed for this face and size.
  QApplication::setFont(platform::MsSansSerif(8.25, false));
  int failureStatus = 1;
  try {
    const std::filesystem::path programFolder = ExecutableFolder(argv[0]);
    const CommandLine line = ParseCommandLine(args);
    if (line.Cmd) failureStatus = line.Cmd->FailureStatus;
    if (line.Told) {
      Tell(*line.Told, NamedInputs(line, programFolder));
      return 0;
    }
    const std::optional<EventScript> script =
        line.Events ? std::optional(EventScript::Open(*line.Events, line.Ticks)) : std::nullopt;
    Session session(PathsOfLine(line, programFolder), line.Level);
    RemoveStaleTemporariesBeside(session.Prog().InputFiles);
    if (script) session.Protect(script->File());
    for (int64_t t = 0; t < line.Ticks; ++t) {
      session.Main().PalAnimT_Timer();
      session.CheckFailure();
    }
    if (script) ReplayEvents(session, script->Events());
    const Output output = line.Cmd->Run(session, line.CommandArgs);
    session.CheckFailure();
    // A text that did not all arrive (a full disk behind a redirection) is a failure.
    const Written written = WriteOutputFiles(session, output);
    if (!written.Unsynced.empty())
      std::fprintf(stderr, "kestrova-export: %s\n", OneLine(written.Unsynced).c_str());
    return output.Status;
  } catch (const StatusError& e) {
    std::fprintf(stderr, "kestrova-export: %s\n", OneLine(e.what()).c_str());
    return e.Status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrova-export: %s\n", OneLine(e.what()).c_str());
    return failureStatus;
  }
}

}  // namespace kstv::exporttool
