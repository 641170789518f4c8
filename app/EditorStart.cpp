// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EditorStart.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <functional>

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
// Runs then once the window system shows window (its place known: the tool
// windows the events open are placed around it), at most about 2 s later.
void WhenPlaced(QWidget& window, std::function<void()> then, int triesLeft = 100) {
  QTimer::singleShot(triesLeft == 100 ? 0 : 20, &window, [&window, then, triesLeft] {
    const QWindow* handle = window.windowHandle();
    if ((handle && handle->isExposed()) || triesLeft == 0)
      then();
    else
      WhenPlaced(window, then, triesLeft - 1);
  });
}

void QueueEvents(KSTV_Main& main, const fs::path& file) {
  const exporttool::EventScript script = exporttool::EventScript::Open(file);
  main.Prog().InputFiles.push_back(script.File());
  WhenPlaced(main, [&main, events = script.Events()] {
    try {
      exporttool::ReplayEvents(main, events, [] {});
    } catch (const std::exception& e) {
      platform::ShowFailureBox(&main, e.what());
    }
  });
}

}  // namespace

void SetUpApplication() {
  platform::DeferStandardIcons();
  // The windows are designed for this face and size.
  QApplication::setFont(platform::MsSansSerif(8.25, false));
  // The icon of every window, drawn from the demo art and compiled in (read
  // when the desktop asks for it); the desktop entry's name lets the desktop
  // match the windows to it.
  QStringList icons;
  // Both %1 markers take the same number, so 16 gives the folder 16x16.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icons << QString(":/icons/%1x%1/apps/org.kestrova.KestrovaX.png").arg(size);
  QApplication::setWindowIcon(platform::DeferredIcon(icons));
  QGuiApplication::setDesktopFileName("org.kestrova.KestrovaX");
}

EditorSurroundings DesktopSurroundings() {
  return {platform::MessageBoxSink(nullptr), MessageBoxDialogs(),
          [] { return std::make_unique<QSettings>(); }, RecoveryFolderPath()};
}

std::unique_ptr<KSTV_Main> StartEditor(const EditorArgs& args, const fs::path& executableFolder,
                                       EditorSurroundings surroundings) {
  const fs::path programFolder = DataFolder(executableFolder);
  // No image named and none in the program's own folder (installed, started
  // from the menu): the start view, which offers the demo, instead of a failure.
  const StartupPaths paths =
      args.Image ? PathsForImage(*args.Image, programFolder) : PathsInFolder(executableFolder);
  std::error_code ec;
  const bool empty =
      !args.Image && fs::symlink_status(paths.Image, ec).type() == fs::file_type::not_found;
  auto main = std::make_unique<KSTV_Main>(empty ? std::make_unique<Program>() : StartProgram(paths),
                                          std::move(surroundings.Sink));
  main->SetProgramFolder(programFolder);
  main->SetDialogs(std::move(surroundings.Dialogs));
  main->RememberPlaces(surroundings.Settings());
  main->UseSettings(surroundings.Settings());
  if (surroundings.RecoveryFolder) main->SetRecoveryFolder(*surroundings.RecoveryFolder);
  if (empty)
    main->ShowStartView();
  else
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
