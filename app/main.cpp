// The editor: kestrova [--events FILE] [IMAGE], on the image given or on the
// three files in the program's folder.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/EditorStart.h"
#include "platform/FailureBox.h"

int main(int argc, char** argv) {
  if (const auto told = kstv::editor::ToldText(argc, argv)) {
    std::fputs(told->c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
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
