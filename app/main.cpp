// The editor: starts from the three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <exception>
#include <memory>

#include "game/Program.h"
#include "game/Startup.h"
#include "platform/FailureBox.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"
#include "shell/ViewSettings.h"

int main(int argc, char** argv) {
  // Where the settings live (~/.config/Kestrova/Kestrova X.conf).
  QCoreApplication::setOrganizationName("Kestrova");
  QCoreApplication::setOrganizationDomain("kestrova.org");
  QCoreApplication::setApplicationName("Kestrova X");
  kstv::ApplyScaleAtStart(kstv::StoredScale(QSettings()));
  QApplication app(argc, argv);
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
