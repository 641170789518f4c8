// SPDX-License-Identifier: GPL-3.0-or-later
// The editor: kestrova [--events FILE] [--] [IMAGE], on the image given or on
// the three files of the program's data folder.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditorStart.h"
#include "config/ShownText.h"
#include "platform/DisplayCheck.h"
#include "platform/FailureBox.h"
#include "shell/ViewSettings.h"

namespace {

// Without a display Qt would abort the program; the editor says so in one
// line instead, before the QApplication exists.
bool HasDisplay(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!kstv::platform::NoDisplay(args, kstv::platform::ProcessDisplayEnvironment())) return true;
  std::fprintf(stderr, "%s\n", kstv::platform::NoDisplayMessage);
  return false;
}

// While the window system starts: a display that is set but cannot be reached
// ends in Qt's fatal message (which advises reinstalling) and an abort; this
// ends it in a line of ours and status 1. Qt's warnings before it, which say
// why, are printed as Qt prints them.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    return;
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "kestrova: the window system cannot be started (DISPLAY \"%s\"); "
               "kestrova-export needs no display\n",
               display ? display : "");
  std::_Exit(1);
}

// Where the editor keeps its settings: the windows' places, the view
// (~/.config/kestrova/kestrova.conf).
void NameSettings() {
  QCoreApplication::setOrganizationName("kestrova");
  QCoreApplication::setApplicationName("kestrova");
}

}  // namespace

// A start-up failure: one line on stderr, for a terminal or a desktop's log,
// and the message box.
int StartFailed(const std::string& message) {
  std::fprintf(stderr, "kestrova: %s\n", kstv::OneLine(message).c_str());
  kstv::platform::ShowFailureBox(nullptr, message);
  return 1;
}

int main(int argc, char** argv) {
  const std::vector<std::string> given(argv + 1, argv + argc);
  kstv::editor::EditorArgs args;
  try {
    args = kstv::editor::ParseEditorArgs(given);
  } catch (const kstv::editor::CommandLineError& e) {
    std::fprintf(stderr, "kestrova: %s\n", kstv::OneLine(e.what()).c_str());
    return 1;
  }
  if (args.Told) {
    std::fputs(args.Told->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Qt reads its own options (-platform, -style) only before "--": what
  // follows is the image, whatever its name.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--") argc = i;
  if (!HasDisplay(argc, argv)) return 1;
  NameSettings();
  kstv::ApplyScaleAtStart(kstv::StoredScale(QSettings()));
  qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  kstv::editor::SetUpApplication();
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  std::unique_ptr<kstv::KSTV_Main> window;
  try {
    window = kstv::editor::StartEditor(args, folder.toStdString());
  } catch (const std::exception& e) {
    return StartFailed(e.what());
  }
  return QApplication::exec();
}
