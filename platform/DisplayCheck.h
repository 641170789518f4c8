// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the editor has a display to show its windows on, decided before the
// QApplication exists: Qt's window-system platforms abort the program (status
// 134) when they find no display server.
#include <span>
#include <string_view>

namespace kstv::platform {

// The variables the decision reads; null or empty when unset.
struct DisplayEnvironment {
  const char* Platform = nullptr;        // QT_QPA_PLATFORM
  const char* Display = nullptr;         // DISPLAY
  const char* WaylandDisplay = nullptr;  // WAYLAND_DISPLAY
};
// The same, read from the process's environment.
DisplayEnvironment ProcessDisplayEnvironment();

// True when every platform asked for needs a display server (xcb, wayland or
// none named, Qt's default) and neither DISPLAY nor WAYLAND_DISPLAY is set.
// The platform asked for: the last "-platform NAME" of args (argv without
// the program), else QT_QPA_PLATFORM; a list "a;b" is tried in order by Qt.
bool NoDisplay(std::span<const std::string_view> args, const DisplayEnvironment& env);

// The one line the editor prints on stderr then, before it exits with status 1.
constexpr const char* NoDisplayMessage =
    "kestrova: no display to show the editor on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "run it in a desktop session, or use kestrova-export, which needs no display";

}  // namespace kstv::platform
