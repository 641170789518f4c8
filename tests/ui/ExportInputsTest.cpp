// SPDX-License-Identifier: GPL-3.0-or-later
// What kestrova-export reads and where else it writes: an input that could
// block or never end is a message at once, a huge image is read only as far
// as it is used, "-" is standard output but never an input file, and each
// message is one readable line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <fstream>

#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::ExportFolder;

// Runs the program on fresh demo folders and checks its exit code and what it prints, with inputs
// swapped for FIFOs or a device, grown past their limits, or given as odd arguments and event
// scripts. Where a message is expected, the test looks for a distinctive part of it in standard
// error. Most runs go through ExportFolder::Run; the one that appends to the image starts its own
// QProcess, because its standard output has to be a file and not a pipe.
TEST(ExportInputs, AnInputThatCouldBlockOrNeverEndIsAMessage) {
  struct Case {
    const char* replaced;  // by a FIFO without a writer; none: the events are /dev/zero
    const char* says;
  };
  const Case cases[] = {
      {"kestrova.dat", "kestrova.dat\": is a FIFO (named pipe), not a regular file"},
      {"dravin31.pal", "dravin31.pal\": is a FIFO (named pipe), not a regular file"},
      {"velbrand.nes", "velbrand.nes\": is a FIFO (named pipe), not a regular file"},
      {"events.txt", "events.txt\": is a FIFO (named pipe), not a regular file"},
      {nullptr, "\"/dev/zero\": is a character device, not a regular file"},
  };
  for (const Case& c : cases) {
    const ExportFolder folder;
    if (c.replaced) {
      // mkfifo fails on a name that exists, so the demo file goes first; removing a name that is
      // not there is no error.
      fs::remove(folder.File(c.replaced));
      ASSERT_EQ(::mkfifo(folder.File(c.replaced).c_str(), 0644), 0);
    }
    const auto events = c.replaced ? folder.File("events.txt") : fs::path("/dev/zero");
    // exists() is true for a FIFO, so this leaves the events.txt case alone. Opening that FIFO for
    // writing would block the test itself, as nobody reads it.
    if (!fs::exists(events)) std::ofstream(events) << "tick 1\n";
    const auto run = folder.Run({"--events", events.string(), "listing"});
    EXPECT_EQ(run.ExitCode, 1) << c.says;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
  }
}

TEST(ExportInputs, AHugeImageIsReadOnlyAsFarAsItIsUsedAndTextFilesHaveALimit) {
  const ExportFolder folder;
  // Growing keeps the bytes at the front and adds zeros behind them, so the listing still starts
  // as it does for the plain image.
  fs::resize_file(folder.File("velbrand.nes"), uint64_t{1} << 30);  // sparse
  const auto run = folder.Run({"listing"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("$0: level0\n", 0), 0u);

  const auto events = folder.File("events.txt");
  std::ofstream(events) << "tick 1\n";
  // 16 << 20 is 16777216, the limit itself; one byte more is the smallest size that must be
  // refused.
  fs::resize_file(events, (uint64_t{16} << 20) + 1);
  const auto tooLong = folder.Run({"--events", events.string(), "listing"});
  EXPECT_EQ(tooLong.ExitCode, 1);
  EXPECT_NE(tooLong.Err.find("events.txt\": is 16777217 bytes long; an events file may hold at "
                             "most 16777216 bytes (16 MiB)"),
            std::string::npos)
      << tooLong.Err;
  // 2^32 bytes: a length cut to 32 bits would come out as 0 and pass the limit. The message has to
  // show the full 4294967296.
  fs::resize_file(folder.File("kestrova.dat"), uint64_t{1} << 32);
  const auto config = folder.Run({"listing"});
  EXPECT_NE(config.Err.find("kestrova.dat\": is 4294967296 bytes long; a config file may hold"),
            std::string::npos)
      << config.Err;
}

TEST(ExportInputs, DashIsStandardOutputButNeverAnInputFile) {
  const ExportFolder folder;
  std::ifstream in(folder.File("velbrand.nes"), std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(in), {}};
  const auto run = folder.Run({"image", "-"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, image);

  // "kestrova-export image - >> velbrand.nes" would append the image to itself.
  QProcess appending;
  // The child gets the image file itself as its standard output, opened for appending as the
  // shell's >> does.
  appending.setStandardOutputFile(QString::fromStdString(folder.File("velbrand.nes").string()),
                                  QIODevice::Append);
  appending.start(KSTV_BIN_DIR "/kestrova-export",
                  {"--dir", QString::fromStdString(folder.Path().string()), "image", "-"});
  appending.waitForFinished(60000);
  EXPECT_EQ(appending.exitCode(), 1);
  EXPECT_NE(appending.readAllStandardError().indexOf(
                "\"standard output\": is the game image file itself"),
            -1);
  // Read again after the run: the refusal has to come before the first byte is appended.
  std::ifstream after(folder.File("velbrand.nes"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), image);
}

TEST(ExportInputs, MessagesSayWhatIsWrongInOneReadableLine) {
  using namespace std::string_literals;
  struct Case {
    std::vector<std::string> args;
    std::string events;  // none when empty
    const char* says;
  };
  // The s suffix keeps the NUL inside its string; a plain literal would end at "op". Control and
  // non-ASCII bytes are expected back as \x escapes, and the name of 100000 bytes cut short with
  // its length behind it.
  const Case cases[] = {
      {{"enemies", "-1"}, "", "the screen number \"-1\" is negative"},
      {{"dump-page", "-1", "hex"}, "", "the dump page \"-1\" is negative; it is 0..511"},
      {{"show", ".pic1", "x.png"}, "", "show needs WINDOW.PICTURE, not \".pic1\""},
      {{"listing"},
       "\xEF\xBB\xBFopen TileTable\n",
       R"(events line 1: unknown action "\xEF\xBB\xBFopen" (\xEF\xBB\xBF is a UTF-8 byte-order mark))"},
      {{"listing"}, "op\0en TileTable\n"s, R"(events line 1: unknown action "op\x00en")"},
      {{"listing"}, "open TileTable\x1B[2J\n", R"(there is no window TileTable\x1B[2J)"},
      {{"listing"},
       "open " + std::string(100000, 'W') + "\n",
       "there is no window WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW... (100000 bytes)"},
  };
  // One folder serves all cases: each script overwrites events.txt, and a case without events
  // passes no --events, so nothing carries over.
  const ExportFolder folder;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (!c.events.empty()) {
      std::ofstream(folder.File("events.txt"), std::ios::binary) << c.events;
      args.insert(args.begin(), {"--events", folder.File("events.txt").string()});
    }
    const auto run = folder.Run(args);
    EXPECT_EQ(run.ExitCode, 1) << c.says;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    // With the single newline checked above, this bound fails if the long window name is printed
    // whole.
    EXPECT_LT(run.Err.size(), 300u);
  }
}

}  // namespace
}  // namespace kstv
