// SPDX-License-Identifier: GPL-3.0-or-later
// The two programs' command lines: -h/--help and -v/--version print and end
// without a window or a display, an unknown option is one line and status 1
// (decided before the display is), options take --opt=value and --opt value
// and end at "--" (and at the export's command), a start-up failure is a line
// on stderr, and an image of any name finds its config and palette beside it,
// else beside the program.
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"
#include "tools/demo/DemoData.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// program args..., with no display: QT_QPA_PLATFORM as given; in folder
// when one is given.
test::ExportRun RunProgram(const char* program, const QStringList& args, const char* platform,
                           const fs::path& folder = {}) {
  const test::ScratchFolder runtime;  // Qt's own notes of a missing one would be a second line
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
  env.insert("QT_QPA_PLATFORM", platform);
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  QProcess process;
  process.setProcessEnvironment(env);
  if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder.string()));
  process.start(QString(KSTV_BIN_DIR "/") + program, args);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplayAndAnUnknownOptionIsOneLine) {
  for (const std::string program : {"kestrova", "kestrova-export"}) {
    SCOPED_TRACE(program);
    // xcb with no display: a window, or an application, would abort.
    for (const char* option : {"--help", "-h"}) {
      const test::ExportRun help = RunProgram(program.c_str(), {option}, "xcb");
      EXPECT_EQ(help.ExitCode, 0) << help.Err;
      EXPECT_EQ(help.Out.rfind("Usage: " + program + " ", 0), 0u) << help.Out;
    }
    for (const char* option : {"--version", "-v"}) {
      const test::ExportRun version = RunProgram(program.c_str(), {option}, "xcb");
      EXPECT_EQ(version.ExitCode, 0) << version.Err;
      EXPECT_EQ(version.Out, program + " 0.1.0\n");
    }
    // The arguments are checked before the display: no "no display" here.
    for (const char* option : {"--bogus", "-x"}) {
      const test::ExportRun unknown = RunProgram(program.c_str(), {option, "listing"}, "xcb");
      EXPECT_EQ(unknown.ExitCode, 1);
      EXPECT_EQ(unknown.Err,
                program + ": unknown option \"" + option + "\". Try '" + program + " --help'.\n");
      EXPECT_EQ(unknown.Out, "");
    }
    const test::ExportRun missing = RunProgram(program.c_str(), {"--events"}, "xcb");
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err,
              program + ": missing value after '--events'. Try '" + program + " --help'.\n");
  }
  const test::ExportRun help = RunProgram("kestrova-export", {"--help"}, "offscreen");
  for (const char* command : {"listing", "view NAME OUT.png", "enemies S", "dump OUT", "map",
                              "show W.P", "controls W", "image OUT", "ips OUT"})
    EXPECT_NE(help.Out.find("\n  " + std::string(command)), std::string::npos) << command;
  EXPECT_NE(help.Out.find("--image FILE"), std::string::npos);
}

TEST(CommandLine, ExportOptionsTakeTheirValueEitherWayAndEndAtDashDashOrAtTheCommand) {
  const test::ScratchFolder folder;
  WriteDemoFiles(MakeDemoFiles(), folder.Path());
  const QString dir = QString::fromStdString(folder.Path().string());
  const auto run = [&](const QStringList& args) {
    return RunProgram("kestrova-export", args, "offscreen", folder.Path());
  };
  const test::ExportRun level0 = run({"--dir", dir, "enemies", "0"});
  const test::ExportRun spaced = run({"--dir", dir, "--level", "1", "enemies", "0"});
  const test::ExportRun joined = run({"--dir=" + dir, "--level=1", "enemies", "0"});
  EXPECT_EQ(spaced.ExitCode, 0) << spaced.Err;
  EXPECT_EQ(joined.ExitCode, 0) << joined.Err;
  EXPECT_EQ(joined.Out, spaced.Out);
  EXPECT_NE(spaced.Out, level0.Out);

  const test::ExportRun dashes = run({"--dir", dir, "--", "listing"});
  EXPECT_EQ(dashes.ExitCode, 0) << dashes.Err;
  EXPECT_EQ(dashes.Out.rfind("$0: level0\n", 0), 0u) << dashes.Out;
  // After the command every word is its argument, a leading dash and all.
  const test::ExportRun odd = run({"--dir", dir, "dump", "-odd.pad"});
  EXPECT_EQ(odd.ExitCode, 0) << odd.Err;
  EXPECT_TRUE(fs::is_regular_file(folder / "-odd.pad"));
  const test::ExportRun late = run({"--dir", dir, "listing", "--level=1"});
  EXPECT_EQ(late.ExitCode, 1);
  EXPECT_EQ(late.Err, "kestrova-export: usage: kestrova-export listing\n");
}

// The editor in folder on the demo, its image named "-odd-name.nes", ended by
// its events (close KSTV_Main): status 0 is a start that succeeded.
TEST(CommandLine, TheEditorTakesEventsEitherWayAndAnImageNamedLikeAnOptionAfterDashDash) {
  const test::ScratchFolder folder;
  WriteDemoFiles(MakeDemoFiles(), folder.Path());
  fs::rename(folder / "velbrand.nes", folder / "-odd-name.nes");
  test::WriteText(folder / "close.txt", "close KSTV_Main\n");
  const auto run = [&](const QStringList& args) {
    return RunProgram("kestrova", args, "offscreen", folder.Path());
  };
  const struct {
    const char* Label;
    QStringList Args;
  } starts[] = {
      {"--events=FILE IMAGE", {"--events=close.txt", "--", "-odd-name.nes"}},
      {"--events FILE IMAGE", {"--events", "close.txt", "--", "-odd-name.nes"}},
      {"IMAGE --events FILE", {"./-odd-name.nes", "--events", "close.txt"}},
  };
  for (const auto& start : starts) {
    const test::ExportRun editor = run(start.Args);
    EXPECT_EQ(editor.ExitCode, 0) << start.Label << ": " << editor.Err;
  }
  const test::ExportRun unknown = run({"--events", "close.txt", "-odd-name.nes"});
  EXPECT_EQ(unknown.ExitCode, 1);
  EXPECT_NE(unknown.Err.find("unknown option \"-odd-name.nes\""), std::string::npos) << unknown.Err;
}

// A start-up failure is a line on stderr as well as the message box; the box
// waits for its user, so the test reads the line and ends the editor.
TEST(CommandLine, TheEditorsStartUpFailureIsALineOnStderr) {
  const test::ScratchFolder folder;
  WriteDemoFiles(MakeDemoFiles(), folder.Path());
  const test::ScratchFolder runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess editor;
  editor.setProcessEnvironment(env);
  editor.start(KSTV_BIN_DIR "/kestrova",
               {"--events", QString::fromStdString((folder / "none.txt").string()),
                QString::fromStdString((folder / "velbrand.nes").string())});
  std::string err;
  for (int wait = 0; wait < 300 && err.find('\n') == std::string::npos; ++wait) {
    editor.waitForReadyRead(100);
    err += editor.readAllStandardError().toStdString();
  }
  editor.kill();
  editor.waitForFinished();
  EXPECT_EQ(err.rfind("kestrova: \"" + (folder / "none.txt").string() + "\": ", 0), 0u) << err;
  EXPECT_EQ(err.find("kestrova:", 1), std::string::npos) << err;  // (Qt's notes aside)
}

TEST(CommandLine, AnImageOfAnyNameTakesTheConfigBesideItElseTheProgramsFolders) {
  const test::ScratchFolder folder;
  const DemoFiles demo = MakeDemoFiles();
  fs::create_directories(folder / "alone");
  test::WriteBytes(folder / "alone" / "my game.nes", demo.Image);
  const test::ExportRun alone =
      test::RunExport({"--image", (folder / "alone" / "my game.nes").string(), "listing"});
  EXPECT_EQ(alone.ExitCode, 0) << alone.Err;
  EXPECT_EQ(alone.Out.rfind("$0: level0\n", 0), 0u) << alone.Out;

  // Its own config, with a label of its own at the start.
  WriteDemoFiles(demo, folder / "alone");
  test::WriteText(folder / "alone" / "kestrova.dat", "{first\n!1\n}\n" + demo.Config);
  const test::ExportRun beside =
      test::RunExport({"--image", (folder / "alone" / "my game.nes").string(), "listing"});
  EXPECT_EQ(beside.ExitCode, 0) << beside.Err;
  EXPECT_EQ(beside.Out.rfind("$0: first\n", 0), 0u) << beside.Out;

  const test::ExportRun both = test::RunExport(
      {"--dir", folder.Path().string(), "--image", (folder / "x.nes").string(), "listing"});
  EXPECT_EQ(both.ExitCode, 1);
  EXPECT_NE(both.Err.find("give --dir or --image, not both"), std::string::npos) << both.Err;
  const test::ExportRun missing =
      test::RunExport({"--image", (folder / "none.nes").string(), "listing"});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("none.nes\": the file is missing"), std::string::npos) << missing.Err;
}

}  // namespace
}  // namespace kstv
