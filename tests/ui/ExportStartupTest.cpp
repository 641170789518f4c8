// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-export on bad folders: exit status 1, one line naming the file or
// the position, and nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/FileSizeLimit.h"
#include "tests/ui/BadInputs.h"
#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

using test::BadInput;
using test::BadInputs;
using test::ExportFolder;
using test::FolderDigest;
using test::LaterScreen;
using test::LaterStep;
using test::PaletteTicks;

// Starts the program on a sound demo folder, then on each entry of BadInputs, under a file size
// limit, and with wrong arguments. The failing runs must all end with status 1 and exactly one
// line on standard error. That nothing was written is judged from the folder: by its digest before
// and after the run, or by the old file's content and the number of entries.
TEST(ExportStartup, ListingPrintsTheLabelLines) {
  const ExportFolder folder;
  const auto run = folder.Run({"listing"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("$0: level0\n", 0), 0u) << run.Out;
  EXPECT_EQ(run.Err, "");
}

TEST(ExportStartup, BadInputsEndWithStatusOneAndOneLineNamingThemAndWriteNothing) {
  for (const BadInput& input : BadInputs()) {
    SCOPED_TRACE(input.Label);
    DemoFiles files = MakeDemoFiles();
    // SpoilData changes the demo files in memory, so it must run before the folder is written;
    // SpoilFolder works on the files on disk and must come after.
    if (input.SpoilData) input.SpoilData(files);
    const ExportFolder folder(files);
    if (input.SpoilFolder) input.SpoilFolder(folder.Path());
    std::vector<std::string> args;
    if (input.Step == LaterStep::PaletteTicks) args = {"--ticks", std::to_string(PaletteTicks)};
    if (input.Step == LaterStep::Screen11) {
      const auto events = folder.File("events.txt");
      std::ofstream(events) << "scroll EnemEd.ScrnScroll " << LaterScreen << "\n";
      args = {"--events", events.string()};
    }
    // Taken after events.txt is written, so a different digest can only come from the run.
    const auto before = FolderDigest(folder.Path());
    const auto out = folder.File("out.nes");
    args.insert(args.end(), {"image", out.string()});
    const auto run = folder.Run(args);

    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    // "kestrova-export: ", and for an event's failure "events line 1: ", then the message.
    std::string message = run.Err;
    for (const std::string prefix : {"kestrova-export: ", "events line 1: "})
      if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    EXPECT_EQ(test::MissingParts(message, input, folder.Path()), "") << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(FolderDigest(folder.Path()), before);
  }
}

TEST(ExportStartup, AnOutputThatCannotBeWrittenWhollyLeavesTheOldFile) {
  const ExportFolder folder;
  // A dump of the demo config has about 1.2 KB: small files are written at
  // the commit, large ones (an image) as they go.
  const auto out = folder.File("out.pad");
  std::ofstream(out) << "old";
  test::ExportRun run;
  {
    // 512 bytes is less than the dump needs, so the write fails partway. The block ends the limit
    // before the checks.
    const test::FileSizeLimit diskFull(512);
    run = folder.Run({"dump", out.string()});
  }
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("out.pad\": cannot be written"), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  std::ifstream in(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  // Four entries are the three demo inputs and out.pad; a temporary left behind would make five.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            4);
}

TEST(ExportStartup, BadArgumentsEndWithStatusOne) {
  const ExportFolder folder;
  // The first element names its type, since it cannot be deduced from nested braces alone. Being
  // empty, it runs the program with --dir and no command.
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"nonsense"},
                                               {"listing", "extra"},
                                               {"view", "no-such", "x.png"},
                                               {"--ticks", "ten", "listing"}}) {
    const auto run = folder.Run(args);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    // A usage text of several lines would fail here.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

}  // namespace
}  // namespace kstv
