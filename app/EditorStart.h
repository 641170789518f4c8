#pragma once
// The editor's command line, kestrova [--events FILE] [IMAGE], and its start:
// the files read, the main window loaded and shown, the recovery file
// offered, the events replayed. Each step a function of its own, for main.
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Guard.h"
#include "shell/KSTV_Main.h"
#include "shell/UserDialogs.h"

class QSettings;

namespace kstv::editor {

// What --help or --version, anywhere among the arguments, prints; none
// without them. Looked at before any window or display is needed.
std::optional<std::string> ToldText(int argc, char** argv);

struct EditorArgs {
  std::optional<std::filesystem::path> Image;   // made absolute
  std::optional<std::filesystem::path> Events;  // made absolute
};
// The arguments Qt left (without the program's name); a std::invalid_argument
// of one line for an unknown option, a missing value or a second image.
EditorArgs ParseEditorArgs(const QStringList& args);

// The application's font, window icon and desktop file name.
void SetUpApplication();

// Where the editor sends what is not the image's: failures, questions, the
// settings (the windows' places, the view; a new object for each reader) and
// the recovery files (none: no recovery file is written).
struct EditorSurroundings {
  platform::FailureSink Sink;
  std::unique_ptr<UserDialogs> Dialogs;
  std::function<std::unique_ptr<QSettings>()> Settings;
  std::optional<std::filesystem::path> RecoveryFolder;
};
// The user's desktop: message boxes, the user's settings file, the recovery
// folder in the user's data folder.
EditorSurroundings DesktopSurroundings();

// The main window on the image (or the three files of programFolder),
// loaded and shown, its palette timer running, the recovery file offered and
// the events queued for the event loop's first turn. Start-up failures
// raise.
std::unique_ptr<KSTV_Main> StartEditor(const EditorArgs& args,
                                       const std::filesystem::path& programFolder,
                                       EditorSurroundings surroundings = DesktopSurroundings());

}  // namespace kstv::editor
