// The editor: kestrova [--events FILE] [IMAGE], on the image given or on the
// three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/EditorStart.h"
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

int main(int argc, char** argv) {
  if (const auto told = kstv::editor::ToldText(argc, argv)) {
    std::fputs(told->c_str(), stdout);
    return 0;
  }
  if (!HasDisplay(argc, argv)) return 1;
  NameSettings();
  kstv::ApplyScaleAtStart(kstv::StoredScale(QSettings()));
  qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  kstv::editor::SetUpApplication();
  kstv::editor::EditorArgs args;
  try {
    // What Qt's own options left.
    QStringList left;
    for (int i = 1; i < argc; ++i) left << QString::fromLocal8Bit(argv[i]);
    args = kstv::editor::ParseEditorArgs(left);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "kestrova: %s\n", e.what());
    return 1;
  }
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  std::unique_ptr<kstv::KSTV_Main> window;
  try {
    window = kstv::editor::StartEditor(args, folder.toStdString());
  } catch (const std::exception& e) {
    kstv::platform::ShowFailureBox(nullptr, e.what());
    return 1;
  }
  return QApplication::exec();
}
