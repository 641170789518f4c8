// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts that once crashed, overflowed or never ended: every such line is a
// one-line error naming the line, exit status 1 and nothing written; a dump
// clicked in a script is written only when the whole run succeeds.
#include <gtest/gtest.h>

#include <fstream>

#include "config/ConfigDump.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "tests/ui/BadInputs.h"
#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::ExportFolder;

// Each test writes a script to events.txt, starts kestrova-export on it and judges the run by its
// exit status, its error text and what is left in the folder. The file is opened in binary so that
// the \r, \f and \v under test reach the program as given, and it is closed before this returns,
// so RunScript, which must come after, reads the whole script. A later script replaces the earlier
// one in the same folder.
void WriteScript(const ExportFolder& folder, const std::string& events) {
  std::ofstream(folder.File("events.txt"), std::ios::binary) << events;
}

// kestrova-export --events <the script written last> args...
test::ExportRun RunScript(const ExportFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {"--events", folder.File("events.txt").string()});
  return folder.Run(args);
}

// A comment, then count lines of the most ticks a line may ask for.
std::string TickLines(int count) {
  std::string lines = "# ticks\n";
  for (int i = 0; i < count; ++i) lines += "tick 1000000\n";
  return lines;
}

TEST(ExportEventsLimits, LinesBeyondTheirRangesFailWithOneLineAndWriteNothing) {
  struct Case {
    std::string events;
    std::vector<std::string> options;
    const char* says;
  };
  const Case cases[] = {
      // White space of any kind is a blank line, and the line count goes on.
      {"open TileTable\n\f\nbogus\n", {}, "events line 3: unknown action \"bogus\""},
      {"\v\nbogus\n", {}, "events line 2: unknown action"},
      {"open TileTable\r\r\nbogus\r\n", {}, "events line 2: unknown action"},
      // Numbers outside int, or outside their documented values.
      {"tick 3000000000\n",
       {},
       "events line 1: the tick count \"3000000000\" is outside 0..1000000"},
      {"tick 1e300\n", {}, "events line 1: the tick count \"1e300\" is outside 0..1000000"},
      {"open TileTable\ndown TileTable.pic1 1e10 5 5\n",
       {},
       "events line 2: the button \"1e10\" is not one of 1, 2, 4"},
      {"open TileTable\ndown TileTable.pic1 -1 5 5\n",
       {},
       "events line 2: the button \"-1\" is not one of 1, 2, 4"},
      {"open TileTable\nmove TileTable.pic1 0 5 1e10\n",
       {},
       "events line 2: Y \"1e10\" is outside -32768..32767"},
      {"open TSATable\nchoose TSATable.BlockTypeList 4294967296\n",
       {},
       "events line 2: the index \"4294967296\" is outside 0..2147483647"},
      {"open SBDSpecial\nscroll SBDSpecial.ScrnScroll 1e20\n",
       {},
       "events line 2: the value \"1e20\" is outside -2147483648..2147483647"},
      {"open DumpRes\nkey DumpRes 1e300\n",
       {},
       "events line 2: the key code \"1e300\" is not one of 33, 34, 35, 36, 37, 38, 39, 40"},
      {"open DumpRes\nkey DumpRes 99999\n",
       {},
       "the key code \"99999\" is not one of 33, 34, 35, 36, 37, 38, 39, 40"},
      // The words of the boxes, the spinners and the levels.
      {"level 3\n", {}, "events line 1: the level \"3\" is outside 0..2"},
      {"", {"--level", "-1"}, "--level \"-1\" is negative; it is 0..2"},
      {"open EnemEd\nspin EnemEd.UpDown4 sideways\n",
       {},
       "events line 2: expected \"spin W.U up|down\", not \"sideways\""},
      {"open EnemEd\nenter EnemEd.XTB\n", {}, "events line 2: expected \"enter W.T TEXT\""},
      {"open EnemEd\nenter EnemEd.List1 3A\n", {}, "events line 2: EnemEd has no text box List1"},
      {"open EnemEd\nspin EnemEd.XTB up\n", {}, "events line 2: EnemEd has no spinner XTB"},
      // Counts that would run for hours.
      {"tick 100000000\n", {}, "events line 1: the tick count \"100000000\" is outside 0..1000000"},
      {"",
       {"--ticks", "9223372036854775807"},
       "--ticks \"9223372036854775807\" is outside 0..1000000"},
      // Ticks of a run together, refused before any of them runs.
      {TickLines(11), {}, "events line 12: the run would take more than 10000000 ticks"},
      {TickLines(10), {"--ticks", "1"}, "events line 11: the run would take more than 10000000"},
  };
  const ExportFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    const auto out = folder.File("out.nes");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"image", out.string()});
    WriteScript(folder, c.events);
    const auto before = test::FolderDigest(folder.Path());
    const auto run = RunScript(folder, args);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(test::FolderDigest(folder.Path()), before);
  }
}

// The closing line also ends in \r\n, so the run succeeds only if the \r is not taken as part of
// the window's name.
TEST(ExportEventsLimits, ABlankLineOfAnyWhiteSpaceIsSkipped) {
  const ExportFolder folder;
  WriteScript(folder, "open TileTable\n\f\n\v\n\r\r\n \t\f\v\r\nclose TileTable\r\n");
  const auto run = RunScript(folder, {"listing"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
}

// The failing runs come first because they check that no dump exists; after the successful run the
// file would be there and the check would mean nothing.
TEST(ExportEventsLimits, AScriptedDumpIsWrittenOnlyWhenTheWholeRunSucceeds) {
  const ExportFolder folder;
  const fs::path dump = folder.File(DumpFileName);
  const char* const clicked = "open DumpRes\nclick DumpRes.Dumpdo\n";
  struct Failing {
    std::string events;
    std::vector<std::string> args;
  };
  // In the first case the click itself is valid, but TileTable was never opened, so closing it
  // fails. In the second the whole script is valid and the command after it fails.
  const Failing failing[] = {
      {std::string(clicked) + "close TileTable\n", {"listing"}},  // a later line fails
      {clicked, {"view", "no-such", "x.png"}},                    // the command fails
  };
  for (const auto& [events, args] : failing) {
    WriteScript(folder, events);
    const auto run = RunScript(folder, args);
    EXPECT_EQ(run.ExitCode, 1) << events;
    EXPECT_FALSE(fs::exists(dump)) << events;
  }
  WriteScript(folder, clicked);
  const auto run = RunScript(folder, {"listing"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::ifstream in(dump, std::ios::binary);
  // The empty braces make a default stream iterator, which marks the end of the stream. The
  // expected bytes come from a program started here on the same folder, not from a stored copy.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, DumpFileBytes(StartProgram(folder.Path())->Cfg));
}

}  // namespace
}  // namespace kstv
