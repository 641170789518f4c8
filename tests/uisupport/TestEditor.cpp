#include "tests/uisupport/TestEditor.h"

#include "game/Startup.h"
#include "tests/support/SpoiledDemo.h"

namespace kstv::test {

TestEditor::TestEditor(std::unique_ptr<Program> program)
    : Main(std::make_unique<KSTV_Main>(std::move(program),
                                       [this](const std::string& m) { Failures.push_back(m); })) {}

DemoEditor::DemoEditor(const DemoFiles& demo)
    : TestEditor(StartProgram(StartupFilesOf(demo), "/demo")) {
  Main->Load();
}

}  // namespace kstv::test
