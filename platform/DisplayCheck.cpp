// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayCheck.h"

#include <cstdlib>

namespace kstv::platform {

namespace {

bool Set(const char* value) { return value && *value; }

// A platform name (its options after ":" dropped) that talks to a display server.
bool NeedsServer(std::string_view name) {
  name = name.substr(0, name.find(':'));
  return name.empty() || name == "xcb" || name.starts_with("wayland");
}

}  // namespace

DisplayEnvironment ProcessDisplayEnvironment() {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

bool NoDisplay(std::span<const std::string_view> args, const DisplayEnvironment& env) {
  if (Set(env.Display) || Set(env.WaylandDisplay)) return false;
  std::string_view platforms = Set(env.Platform) ? env.Platform : "";
  // Qt reads its own options with one dash or two.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "-platform" || args[i] == "--platform") platforms = args[i + 1];
  for (;;) {
    const size_t end = platforms.find(';');
    if (!NeedsServer(platforms.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    platforms.remove_prefix(end + 1);
  }
}

}  // namespace kstv::platform
