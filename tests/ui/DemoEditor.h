#pragma once
// The editor on the demo data, unshown, with failures of handlers recorded.
#include <memory>
#include <string>
#include <vector>

#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "tests/ui/SpoiledDemo.h"
#include "tools/demo/DemoData.h"

namespace kstv::testing {

struct DemoEditor {
  std::vector<std::string> Failures;
  std::unique_ptr<KSTV_Main> Main;

  explicit DemoEditor(const DemoFiles& demo = MakeDemoFiles()) {
    Main = std::make_unique<KSTV_Main>(StartProgram(StartupFilesOf(demo), "/demo"),
                                       [this](const std::string& m) { Failures.push_back(m); });
    Main->Load();
  }
  Program& Prog() { return Main->Prog(); }
};

}  // namespace kstv::testing
