// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Program with blank config store and game image, distinct NES colours and
// no start-up run: enough for the windows that read only the config store and
// the colour tables (the main window's menu, the palette chart, the dump).
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "shell/KSTV_Main.h"

namespace kstv::test {

// NES colour n: red n, green 255 - n, blue 3n, all different.
inline uint32_t BareNesColour(int n) {
  return static_cast<uint32_t>(n) << 16 | static_cast<uint32_t>(255 - n) << 8 |
         static_cast<uint32_t>(3 * n & 0xFF);
}

inline std::unique_ptr<Program> BareProgram(const std::filesystem::path& folder = {}) {
  auto program = std::make_unique<Program>();
  program->Folder = folder;
  for (int n = 0; n < 256; ++n) program->Colours.NesColor[n] = BareNesColour(n);
  return program;
}

// The main window on a bare program, its handlers' failures recorded.
struct BareMain {
  std::vector<std::string> Failures;
  KSTV_Main Main;

  explicit BareMain(std::unique_ptr<Program> program = BareProgram())
      : Main(std::move(program), [this](const std::string& m) { Failures.push_back(m); }) {}
};

// Top-level windows of type W that are shown.
template <class W>
int ShownWindows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<W*>(w) && w->isVisible()) ++count;
  return count;
}

}  // namespace kstv::test
