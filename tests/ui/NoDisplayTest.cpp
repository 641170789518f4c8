// SPDX-License-Identifier: GPL-3.0-or-later
// The editor without a display: one line on stderr and status 1, decided
// before Qt would abort; offscreen and the other platforms that need no
// display server still start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DisplayCheck.h"

namespace kstv {
namespace {

using platform::DisplayEnvironment;
using platform::NoDisplay;

// The decision is checked as a plain function of arguments and environment, without starting a
// process.
TEST(NoDisplay, OnlyAWindowSystemPlatformWithoutADisplayIsRefused) {
  struct Case {
    const char* Label;
    std::vector<std::string_view> Args;
    // The values stand in the order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY.
    DisplayEnvironment Env;
    bool Refused;
  };
  // A platform named on the command line wins over the variable, with one dash or two; an option
  // without a name leaves the variable in force. In a list, one entry that needs no server is
  // enough to start: "wayland;xcb" is refused, "xcb;offscreen" is not.
  const Case cases[] = {
      {"nothing set: Qt's default needs a server", {}, {}, true},
      {"empty variables count as unset", {}, {"", "", ""}, true},
      {"xcb without DISPLAY", {}, {"xcb", nullptr, nullptr}, true},
      {"wayland-egl without WAYLAND_DISPLAY", {}, {"wayland-egl", nullptr, nullptr}, true},
      {"a list of servers", {}, {"wayland;xcb", nullptr, nullptr}, true},
      {"xcb with options", {}, {"xcb:nograb", nullptr, nullptr}, true},
      {"DISPLAY set", {}, {nullptr, ":0", nullptr}, false},
      {"WAYLAND_DISPLAY set", {}, {"wayland", nullptr, "wayland-0"}, false},
      {"offscreen, as the tests run", {}, {"offscreen", nullptr, nullptr}, false},
      {"a list that falls back to offscreen", {}, {"xcb;offscreen", nullptr, nullptr}, false},
      {"the framebuffer", {}, {"linuxfb", nullptr, nullptr}, false},
      {"-platform offscreen over QT_QPA_PLATFORM", {"-platform", "offscreen"}, {"xcb"}, false},
      {"--platform xcb over QT_QPA_PLATFORM", {"--platform", "xcb"}, {"offscreen"}, true},
      {"-platform without a name", {"-platform"}, {"offscreen"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NoDisplay(c.Args, c.Env), c.Refused) << c.Label;
}

struct EditorRun {
  // -1 stands for a run that did not exit normally, so it cannot be mistaken for the expected
  // status 1.
  int ExitCode = -1;
  std::string Err;
};

// The editor, copied into a folder of its own (no data beside it), with the
// display variables replaced.
EditorRun RunEditor(const std::vector<std::pair<QString, QString>>& set) {
  // Declared before the process, so it is destroyed after it: the folder with the copy is removed
  // only once the process object is gone.
  QTemporaryDir dir;
  const QString copy = dir.filePath("kestrova");
  QFile::copy(KSTV_BIN_DIR "/kestrova", copy);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The variables of the session running the tests go first; otherwise a desktop's own display
  // would reach the editor in runs that set none.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  for (const auto& [name, value] : set) env.insert(name, value);
  // Set last, so the editor's settings folder lies in the temporary folder whatever the caller
  // passed.
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(copy, {});
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardError().toStdString()};
}

TEST(NoDisplay, TheEditorSaysSoInOneLineAndExitsWithStatusOne) {
  const EditorRun run = RunEditor({});
  EXPECT_EQ(run.ExitCode, 1);
  // The whole output is compared, so a single extra line, from Qt for instance, fails the test.
  EXPECT_EQ(run.Err, std::string(platform::NoDisplayMessage) + "\n");
  EXPECT_NE(run.Err.find("kestrova-export, which needs no display"), std::string::npos);
}

TEST(NoDisplay, ADisplayThatCannotBeReachedEndsInOneLineOfOursAndStatusOne) {
  // DISPLAY is set, so the check for a missing display lets this run pass; it fails later, when
  // the connection is tried.
  const EditorRun run = RunEditor({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":7345"}});
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  ASSERT_FALSE(run.Err.empty());
  // Only the last line is examined, as others may come before it. The search starts at size - 2 to
  // step over the final newline: in "a\nb\n" it starts at 2, finds the newline at 1, and the line
  // is "b\n". With no earlier newline the line starts at 0.
  const size_t last = run.Err.rfind('\n', run.Err.size() - 2);
  const std::string line = run.Err.substr(last == std::string::npos ? 0 : last + 1);
  EXPECT_EQ(line.rfind("kestrova: the window system cannot be started (DISPLAY \":7345\")", 0), 0u)
      << run.Err;
  EXPECT_NE(line.find("kestrova-export needs no display"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace kstv
