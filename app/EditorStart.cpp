#include "app/EditorStart.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>
#include <stdexcept>

#include "app/export/EventScript.h"
#include "game/FileWrite.h"
#include "game/Program.h"
#include "game/RecoveryFolder.h"
#include "game/Startup.h"
#include "platform/DeferredIcon.h"
#include "platform/FailureBox.h"
#include "platform/Fonts.h"
#include "shell/FirstPaintExit.h"
#include "shell/PathText.h"
#include "shell/UserDialogs.h"

namespace kstv::editor {

namespace fs = std::filesystem;

namespace {

const char* const Usage = "usage: kestrova [--events FILE] [IMAGE]";

std::string HelpText() {
  return std::string(Usage) +
         "\n"
         "Opens the game image IMAGE (default: \"velbrand.nes\" in the program's folder) in the "
         "level editor;\n"
         "\"kestrova.dat\" and \"dravin31.pal\" are looked for beside it, then in the program's "
         "folder.\n\n"
         "  --events FILE  replay the user actions of FILE into the windows at start\n"
         "  --help         print this and exit\n"
         "  --version      print the version and exit\n";
}

fs::path Absolute(const QString& text) { return fs::absolute(PathOf(text)); }

// The recovery files' folder in the user's data folder
// ($XDG_DATA_HOME/kestrova/recovery); none without one. The files of the
// folder earlier versions used (named after both the organisation and the
// application, "kestrova/kestrova") are moved into it.
std::optional<fs::path> RecoveryFolderPath() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return std::nullopt;
  const fs::path folder = PathOf(data) / "kestrova" / "recovery";
  const QString older = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (!older.isEmpty()) RecoveryFolder(folder).Adopt(PathOf(older) / "recovery");
  return folder;
}

// The script replayed into the real windows once the event loop runs; the
// editor stays open whatever it does.
void QueueEvents(KSTV_Main& main, const fs::path& file) {
  const exporttool::EventScript script = exporttool::EventScript::Open(file);
  main.Prog().InputFiles.push_back(script.File());
  QTimer::singleShot(0, &main, [&main, events = script.Events()] {
    try {
      exporttool::ReplayEvents(main, events, [] {});
    } catch (const std::exception& e) {
      platform::ShowFailureBox(&main, e.what());
    }
  });
}

}  // namespace

std::optional<std::string> ToldText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return HelpText();
    if (std::strcmp(argv[i], "--version") == 0) return "kestrova " KSTV_VERSION "\n";
  }
  return std::nullopt;
}

EditorArgs ParseEditorArgs(const QStringList& args) {
  EditorArgs parsed;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "--events") {
      if (i + 1 >= args.size())
        throw std::invalid_argument("\"--events\" needs a value; " + std::string(Usage));
      parsed.Events = Absolute(args[++i]);
    } else if (arg.startsWith("-") && arg != "-") {
      throw std::invalid_argument("unknown option \"" + arg.left(40).toStdString() + "\"; " +
                                  Usage);
    } else if (parsed.Image) {
      throw std::invalid_argument("one image at a time; " + std::string(Usage));
    } else {
      parsed.Image = Absolute(arg);
    }
  }
  return parsed;
}

void SetUpApplication() {
  platform::DeferStandardIcons();
  // The windows are designed for this face and size.
  QApplication::setFont(platform::MsSansSerif(8.25, false));
  // The icon of every window, drawn from the demo art and compiled in (read
  // when the desktop asks for it); the desktop entry's name lets the desktop
  // match the windows to it.
  QStringList icons;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icons << QString(":/icons/%1x%1/apps/org.kestrova.KestrovaX.png").arg(size);
  QApplication::setWindowIcon(platform::DeferredIcon(icons));
  QGuiApplication::setDesktopFileName("org.kestrova.KestrovaX");
}

EditorSurroundings DesktopSurroundings() {
  return {platform::MessageBoxSink(nullptr), MessageBoxDialogs(),
          [] { return std::make_unique<QSettings>(); }, RecoveryFolderPath()};
}

std::unique_ptr<KSTV_Main> StartEditor(const EditorArgs& args, const fs::path& programFolder,
                                       EditorSurroundings surroundings) {
  const StartupPaths paths =
      args.Image ? PathsForImage(*args.Image, programFolder) : PathsInFolder(programFolder);
  auto main = std::make_unique<KSTV_Main>(StartProgram(paths), std::move(surroundings.Sink));
  main->SetProgramFolder(programFolder);
  main->SetDialogs(std::move(surroundings.Dialogs));
  main->RememberPlaces(surroundings.Settings());
  main->UseSettings(surroundings.Settings());
  if (surroundings.RecoveryFolder) main->SetRecoveryFolder(*surroundings.RecoveryFolder);
  main->Load();
  RemoveStaleTemporariesBeside(main->Prog().InputFiles);
  if (args.Events) QueueEvents(*main, *args.Events);
  main->show();
  ExitAtFirstPaintIfAsked(*main);  // the start-up benchmark's end point
  main->StartPalAnimT();
  main->OfferRecovery();
  return main;
}

}  // namespace kstv::editor
