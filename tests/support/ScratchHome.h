// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's own home. Every test program and check script runs with HOME,
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME in a scratch folder, for
// itself and every program it starts, so that no test reads or writes the
// user's settings, recovery files or caches; and the user's own settings file
// (~/.config/kestrova/kestrova.conf, where the environment at the start puts
// it) is checked at the end to be as it was. Qt-free; the scripts' twin is
// tests/support/scratch-home.sh.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace kstv::test {

// The editor's settings file as the environment names it.
inline std::filesystem::path UserSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::filesystem::path folder = config && *config ? std::filesystem::path(config)
                                       : home && *home   ? std::filesystem::path(home) / ".config"
                                                         : std::filesystem::path();
  return folder / "kestrova" / "kestrova.conf";
}

class ScratchHome {
 public:
  // Constructed first in main, before any QApplication reads the variables.
  ScratchHome() : settings_(UserSettingsFile()), before_(Contents(settings_)) {
    const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CACHE_HOME", "cache"}};
    for (const auto& [variable, name] : folders) {
      const char* old = std::getenv(variable);
      saved_.push_back({variable, old ? std::optional<std::string>(old) : std::nullopt});
      std::filesystem::create_directories(folder_ / name);
      ::setenv(variable, (folder_ / name).c_str(), 1);
    }
  }
  ~ScratchHome() {
    for (const auto& [variable, value] : saved_)
      value ? ::setenv(variable, value->c_str(), 1) : ::unsetenv(variable);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }
  // Empty while the user's settings file is as it was at the start; else the
  // line that says it changed.
  std::string UserSettingsChange() const {
    if (Contents(settings_) == before_) return {};
    return "the user's own settings file \"" + settings_.string() + "\" changed during the run";
  }

 private:
  static std::optional<std::string> Contents(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    return FileText(file);
  }

  ScratchFolder folder_;
  std::filesystem::path settings_;
  std::optional<std::string> before_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace kstv::test
