#include "app/export/ExportTool.h"

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/export/CommandLine.h"
#include "app/export/EventScript.h"
#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "config/Errors.h"
#include "game/FileRead.h"
#include "game/Startup.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// One line, whatever the message holds: line breaks and tabs become blanks,
// other control bytes are escaped so that none reaches the terminal.
std::string OneLine(const std::string& message) {
  std::string line;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r' || c == '\t') {
      line.push_back(' ');
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    } else {
      line.push_back(c);
    }
  }
  return line;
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
  QApplication app(argc, argv);
  // The windows are designed for this face and size.
  QApplication::setFont(platform::MsSansSerif(8.25, false));
  int failureStatus = 1;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::filesystem::path programFolder = ExecutableFolder(argv[0]);
    const CommandLine line = ParseCommandLine(args, programFolder);
    if (line.Cmd) failureStatus = line.Cmd->FailureStatus;
    if (line.Told) {
      std::fputs(line.Told->c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const EventScript script = line.Events ? ReadEventScript(*line.Events) : EventScript();
    Session session(
        line.Image ? PathsForImage(*line.Image, programFolder) : PathsInFolder(line.Folder),
        line.Level);
    if (line.Events) session.Protect(script.File);
    for (int64_t t = 0; t < line.Ticks; ++t) {
      session.Main().PalAnimT_Timer();
      session.CheckFailure();
    }
    ReplayEvents(session, script.Events);
    const Output output = line.Cmd->Run(session, line.CommandArgs);
    session.CheckFailure();
    WriteOutputFiles(session, output);
    // A text that did not all arrive (a full disk behind a redirection) is a failure.
    if (std::fwrite(output.Text.data(), 1, output.Text.size(), stdout) != output.Text.size() ||
        std::fflush(stdout) != 0)
      throw FileError("standard output", "cannot be written: " + SystemReason(errno));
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
