// The editor: starts from the three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <exception>
#include <memory>

#include "game/Program.h"
#include "game/Startup.h"
#include "platform/FailureBox.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The windows are designed for this face and size.
  QApplication::setFont(kstv::platform::MsSansSerif(8.25, false));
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
  window->StartPalAnimT();
  return QApplication::exec();
}
