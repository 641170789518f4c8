// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstPaintExit.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <string_view>

#include "platform/FirstPaint.h"
#include "shell/KSTV_Main.h"

namespace kstv {

namespace {

// Turns the environment variable into a list of windows, the main one first, and passes it to
// platform::ExitOnceAllPainted.
constexpr const char* Variable = "KSTV_EXIT_AT_FIRST_PAINT";

}  // namespace

void ExitAtFirstPaintIfAsked(KSTV_Main& main) {
  // qgetenv gives an empty array for an unset variable too, so one test covers both.
  const QByteArray asked = qgetenv(Variable);
  if (asked.isEmpty()) return;
  QList<QWidget*> windows = {&main};
  if (asked == "all") {
    for (const std::string_view name : KSTV_Main::ToolWindowNames) {
      main.OpenWindow(name);
      windows.append(main.ExistingWindow(name));
    }
  } else if (asked != "main") {
    std::fprintf(stderr, "kestrova: %s=%s is neither \"main\" nor \"all\"; ignored\n", Variable,
                 asked.constData());
    // Leaves before any exit is arranged, so the editor keeps running.
    return;
  }
  platform::ExitOnceAllPainted(windows);
}

}  // namespace kstv
