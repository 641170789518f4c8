// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's main window around a program, unshown, with the failures its
// guard catches recorded instead of shown: on a fixture's program (not
// loaded: no screen update runs), started and loaded on the demo data, or on
// the demo files in a folder of its own with its questions scripted and its
// recovery files in that folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "shell/KSTV_Main.h"
#include "tests/support/ScratchFolder.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tools/demo/DemoData.h"

namespace kstv::test {

struct TestEditor {
  std::vector<std::string> Failures;
  std::unique_ptr<KSTV_Main> Main;

  explicit TestEditor(std::unique_ptr<Program> program);
  Program& Prog() { return Main->Prog(); }
};

// The editor started from the demo files and loaded, as the program starts.
struct DemoEditor : TestEditor {
  explicit DemoEditor(const DemoFiles& demo = MakeDemoFiles());
};

// The demo files in Folder, and the recovery folder beside them.
struct DemoFolder {
  ScratchFolder Folder;
  explicit DemoFolder(const DemoFiles& demo = MakeDemoFiles());
  std::filesystem::path Image() const { return Folder / "velbrand.nes"; }
  std::filesystem::path Recovery() const { return Folder / "recovery"; }
};

// The editor on image, its questions answered by Script, its recovery files
// in recovery, its program folder programFolder; loaded, and the recovery
// file offered, as the program starts.
struct FileEditor : TestEditor {
  std::shared_ptr<DialogScript> Script = std::make_shared<DialogScript>();
  FileEditor(const std::filesystem::path& image, const std::filesystem::path& recovery,
             const std::filesystem::path& programFolder);
  explicit FileEditor(const DemoFolder& folder)
      : FileEditor(folder.Image(), folder.Recovery(), folder.Folder.Path()) {}
};

}  // namespace kstv::test
