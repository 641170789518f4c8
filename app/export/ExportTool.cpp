#include "app/export/ExportTool.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/export/EventScript.h"
#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

struct CommandLine {
  std::filesystem::path Folder;
  int64_t Ticks = 0;
  std::optional<std::filesystem::path> Events;
  const Command* Cmd = nullptr;
  Args CommandArgs;
};

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::absolute(argv0).parent_path();
}

std::string UsageText() {
  std::string text = "usage: kestrova-export [--dir DIR] [--ticks K] [--events FILE] COMMAND";
  return text;
}

CommandLine Parse(int argc, char** argv) {
  CommandLine line;
  line.Folder = ExecutableFolder(argv[0]);
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) break;
    if (i + 1 >= argc) throw UsageError(arg + " needs a value; " + UsageText());
    const std::string value = argv[++i];
    if (arg == "--dir")
      line.Folder = value;
    else if (arg == "--ticks")
      line.Ticks = ParseNumber(value, "--ticks");
    else if (arg == "--events")
      line.Events = value;
    else
      throw UsageError("unknown option " + arg + "; " + UsageText());
  }
  if (i >= argc) throw UsageError("no command; " + UsageText());
  line.Cmd = FindCommand(argv[i]);
  if (!line.Cmd) throw UsageError(std::string("unknown command \"") + argv[i] + "\"");
  line.CommandArgs.assign(argv + i + 1, argv + argc);
  if (static_cast<int>(line.CommandArgs.size()) != line.Cmd->ArgCount)
    throw UsageError("usage: kestrova-export " + std::string(line.Cmd->Name) + " " +
                     std::string(line.Cmd->Usage));
  return line;
}

// One line, whatever the message holds.
std::string OneLine(std::string message) {
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  return message;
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
  try {
    const CommandLine line = Parse(argc, argv);
    const std::vector<ScriptEvent> events =
        line.Events ? ReadEventScript(*line.Events) : std::vector<ScriptEvent>();
    Session session(line.Folder);
    for (int64_t t = 0; t < line.Ticks; ++t) {
      session.Main().PalAnimT_Timer();
      session.CheckFailure();
    }
    ReplayEvents(session, events);
    const Output output = line.Cmd->Run(session, line.CommandArgs);
    session.CheckFailure();
    WriteOutputFiles(output);
    std::fwrite(output.Text.data(), 1, output.Text.size(), stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrova-export: %s\n", OneLine(e.what()).c_str());
    return 1;
  }
}

}  // namespace kstv::exporttool
