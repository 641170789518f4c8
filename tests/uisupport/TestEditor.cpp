// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/TestEditor.h"

#include "game/Startup.h"
#include "tests/support/SpoiledDemo.h"

namespace kstv::test {

// The callback holds this, so the object must stay at its address while Main can report failures.
// They are collected for the test to examine.
TestEditor::TestEditor(std::unique_ptr<Program> program)
    : Main(std::make_unique<KSTV_Main>(std::move(program),
                                       [this](const std::string& m) { Failures.push_back(m); })) {}

DemoEditor::DemoEditor(const DemoFiles& demo)
    : TestEditor(StartProgram(StartupFilesOf(demo), "/demo")) {
  Main->Load();
}

DemoFolder::DemoFolder(const DemoFiles& demo) { WriteDemoFiles(demo, Folder.Path()); }

FileEditor::FileEditor(const std::filesystem::path& image, const std::filesystem::path& recovery,
                       const std::filesystem::path& programFolder)
    : TestEditor(StartProgram(PathsForImage(image, programFolder))) {
  Main->SetProgramFolder(programFolder);
  // The dialogs and the recovery folder are set before Load and OfferRecovery, so that questions
  // these raise are answered from Script.
  Main->SetDialogs(std::make_unique<ScriptedDialogs>(Script));
  Main->SetRecoveryFolder(recovery);
  Main->Load();
  Main->OfferRecovery();
}

}  // namespace kstv::test
