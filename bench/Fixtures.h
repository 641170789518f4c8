// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks run on: the demo files written into folders of a
// temporary directory (one per set of demo options), and editors started from
// them, made once and kept for the whole run.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "shell/KSTV_Main.h"
#include "tools/demo/DemoData.h"

namespace kstv::bench {

// The editor as the program starts it (app/EditorStart.h: its settings, its
// recovery folder, the main window shown, the recovery file offered), with
// failures of guarded handlers recorded instead of shown and no question
// asked. Its palette timer is stopped: the ticks have figures of their own
// and would otherwise land at random in the others.
struct Editor {
  std::vector<std::string> Failures;
  std::unique_ptr<KSTV_Main> Main;
  Program& Prog() { return Main->Prog(); }
};

class Fixtures {
 public:
  explicit Fixtures(std::filesystem::path root) : root_(std::move(root)) {}
  ~Fixtures();

  // The folder named name under the root, holding the demo files for options;
  // written at the first call.
  const std::filesystem::path& DemoFolder(const std::string& name, const DemoOptions& options);
  // An editor started from DemoFolder(name, options); key tells apart editors
  // of one folder (one hidden, one shown), each with its own settings file and
  // recovery folder under the root. Made at the first call.
  Editor& OpenEditor(const std::string& key, const std::string& name, const DemoOptions& options);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path> folders_;
  std::map<std::string, std::unique_ptr<Editor>> editors_;
};

// Demo options by the names the benchmarks use.
DemoOptions PlainDemo();             // the demo level as the editor ships it
DemoOptions CrowdDemo(int enemies);  // exactly `enemies` four-piece enemies, all on screen 0
DemoOptions AnimatedDemo();          // all four palette slots change at every tick

}  // namespace kstv::bench
