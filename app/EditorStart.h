// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's start (its command line: app/EditorCommandLine.h): the files
// read, the main window loaded and shown, the recovery file
// offered, the events replayed. Each step a function of its own, for main.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/EditorCommandLine.h"
#include "platform/Guard.h"
#include "shell/KSTV_Main.h"
#include "shell/UserDialogs.h"

class QSettings;

namespace kstv::editor {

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

// The main window on the image (or the three files of the data folder of
// executableFolder, game/Startup.h DataFolders),
// loaded and shown, its palette timer running, the recovery file offered and
// the events queued for the event loop's first turn. Start-up failures
// raise.
std::unique_ptr<KSTV_Main> StartEditor(const EditorArgs& args,
                                       const std::filesystem::path& executableFolder,
                                       EditorSurroundings surroundings = DesktopSurroundings());

}  // namespace kstv::editor
