#pragma once
// The editor's main window around a program, unshown, with the failures its
// guard catches recorded instead of shown: on a fixture's program (not
// loaded: no screen update runs), or started and loaded on the demo data.
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "shell/KSTV_Main.h"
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

}  // namespace kstv::test
