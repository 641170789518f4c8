// The editor: starts from the three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "game/Program.h"
#include "game/Startup.h"
#include "platform/DisplayCheck.h"
#include "platform/FailureBox.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"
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
  if (!HasDisplay(argc, argv)) return 1;
  NameSettings();
  kstv::ApplyScaleAtStart(kstv::StoredScale(QSettings()));
  qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  // The windows are designed for this face and size.
  QApplication::setFont(kstv::platform::MsSansSerif(8.25, false));
  // The icon of every window, drawn from the demo art and compiled in; the
  // desktop entry's name lets the desktop match the windows to it.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/icons/%1x%1/apps/org.kestrova.KestrovaX.png").arg(size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName("org.kestrova.KestrovaX");
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  std::unique_ptr<kstv::KSTV_Main> window;
  try {
    window = std::make_unique<kstv::KSTV_Main>(
        kstv::StartProgram(std::filesystem::path(folder.toStdString())),
        kstv::platform::MessageBoxSink(nullptr));
    window->RememberPlaces(std::make_unique<QSettings>());
    window->UseSettings(std::make_unique<QSettings>());
    window->Load();
  } catch (const std::exception& e) {
    kstv::platform::ShowFailureBox(nullptr, e.what());
    return 1;
  }
  window->show();
  window->StartPalAnimT();
  return QApplication::exec();
}
