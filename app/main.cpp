// The editor: starts from the three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <exception>
#include <memory>

#include "game/Program.h"
#include "game/Startup.h"
#include "platform/DeferredIcon.h"
#include "platform/FailureBox.h"
#include "platform/Fonts.h"
#include "shell/FirstPaintExit.h"
#include "shell/KSTV_Main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The windows are designed for this face and size.
  QApplication::setFont(kstv::platform::MsSansSerif(8.25, false));
  // The icon of every window, drawn from the demo art and compiled in (read
  // when the desktop asks for it); the desktop entry's name lets the desktop
  // match the windows to it.
  QStringList icons;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icons << QString(":/icons/%1x%1/apps/org.kestrova.KestrovaX.png").arg(size);
  QApplication::setWindowIcon(kstv::platform::DeferredIcon(icons));
  QGuiApplication::setDesktopFileName("org.kestrova.KestrovaX");
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  std::unique_ptr<kstv::KSTV_Main> window;
  try {
    window = std::make_unique<kstv::KSTV_Main>(
        kstv::StartProgram(std::filesystem::path(folder.toStdString())),
        kstv::platform::MessageBoxSink(nullptr));
    window->Load();
  } catch (const std::exception& e) {
    kstv::platform::ShowFailureBox(nullptr, e.what());
    return 1;
  }
  window->show();
  kstv::ExitAtFirstPaintIfAsked(*window);  // the start-up benchmark's end point
  window->StartPalAnimT();
  return QApplication::exec();
}
