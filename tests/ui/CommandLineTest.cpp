// The two programs' command lines: --help and --version print and end without
// a window or a display, an unknown option is one line and status 1, and an
// image of any name finds its config and palette beside it, else beside the
// program.
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"
#include "tools/demo/DemoData.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// program args..., with no display: QT_QPA_PLATFORM as given.
test::ExportRun RunProgram(const char* program, const QStringList& args, const char* platform) {
  const test::ScratchFolder runtime;  // Qt's own notes of a missing one would be a second line
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
  env.insert("QT_QPA_PLATFORM", platform);
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QString(KSTV_BIN_DIR "/") + program, args);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplayAndAnUnknownOptionIsOneLine) {
  for (const char* program : {"kestrova", "kestrova-export"}) {
    SCOPED_TRACE(program);
    // xcb with no display: a window, or an application, would abort.
    const test::ExportRun help = RunProgram(program, {"--help"}, "xcb");
    EXPECT_EQ(help.ExitCode, 0) << help.Err;
    EXPECT_EQ(help.Out.rfind(std::string("Usage: ") + program + " ", 0), 0u) << help.Out;
    const test::ExportRun version = RunProgram(program, {"--version"}, "xcb");
    EXPECT_EQ(version.ExitCode, 0) << version.Err;
    EXPECT_EQ(version.Out, std::string(program) + " 0.1.0\n");

    const test::ExportRun unknown = RunProgram(program, {"--bogus"}, "offscreen");
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_EQ(Lines(unknown.Err), 1) << unknown.Err;
    EXPECT_NE(unknown.Err.find("unknown option \"--bogus\""), std::string::npos) << unknown.Err;
    EXPECT_EQ(unknown.Out, "");
  }
  const test::ExportRun help = RunProgram("kestrova-export", {"--help"}, "offscreen");
  for (const char* command : {"listing", "view NAME OUT.png", "enemies S", "dump OUT", "map",
                              "show W.P", "controls W", "image OUT", "ips OUT"})
    EXPECT_NE(help.Out.find("\n  " + std::string(command)), std::string::npos) << command;
  EXPECT_NE(help.Out.find("--image FILE"), std::string::npos);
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
