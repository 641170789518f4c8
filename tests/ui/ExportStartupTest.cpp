// kestrova-export on bad folders: exit status 1, one line naming the file or
// the position, and nothing written.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

using testing::ExportFolder;

void Truncate(const std::filesystem::path& file, std::uintmax_t size) {
  std::filesystem::resize_file(file, size);
}

TEST(ExportStartup, ListingPrintsTheLabelLines) {
  const ExportFolder folder;
  const auto run = folder.Run({"listing"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("$0: level0\n", 0), 0u) << run.Out;
  EXPECT_EQ(run.Err, "");
}

TEST(ExportStartup, BadFilesEndWithStatusOneAndOneLineNamingThem) {
  struct Case {
    const char* label;
    void (*spoil)(const ExportFolder&);
    const char* expected;
  };
  const Case cases[] = {
      {"config missing",
       [](const ExportFolder& f) { std::filesystem::remove(f.File("kestrova.dat")); },
       "kestrova.dat\": the file is missing"},
      {"palette missing",
       [](const ExportFolder& f) { std::filesystem::remove(f.File("dravin31.pal")); },
       "dravin31.pal\": the file is missing"},
      {"image missing",
       [](const ExportFolder& f) { std::filesystem::remove(f.File("velbrand.nes")); },
       "velbrand.nes\": the file is missing"},
      {"config empty", [](const ExportFolder& f) { Truncate(f.File("kestrova.dat"), 0); },
       "kestrova.dat\": the file is empty"},
      {"palette empty", [](const ExportFolder& f) { Truncate(f.File("dravin31.pal"), 0); },
       "dravin31.pal\": is 0 bytes long"},
      {"image empty", [](const ExportFolder& f) { Truncate(f.File("velbrand.nes"), 0); },
       "velbrand.nes\": is 0 bytes long"},
      {"config a folder",
       [](const ExportFolder& f) {
         std::filesystem::remove(f.File("kestrova.dat"));
         std::filesystem::create_directory(f.File("kestrova.dat"));
       },
       "kestrova.dat\": is a folder"},
      {"image one byte short",
       [](const ExportFolder& f) { Truncate(f.File("velbrand.nes"), 524303); },
       "velbrand.nes\": is 524303 bytes long"},
      {"palette one byte short",
       [](const ExportFolder& f) { Truncate(f.File("dravin31.pal"), 767); },
       "dravin31.pal\": is 767 bytes long"},
      {"level tables outside the image",
       [](const ExportFolder& f) {
         // Level 0 rebound to a table whose 45 entries all lie far outside.
         std::ofstream config(f.File("kestrova.dat"), std::ios::app);
         config << "\n{far\n";
         for (int k = 0; k < 45; ++k) config << "!FFFFFF";
         config << "\n}%0=far\n";
       },
       "is outside the game image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ExportFolder folder;
    c.spoil(folder);
    const auto out = folder.File("out.nes");
    const auto run = folder.Run({"image", out.string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.expected), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST(ExportStartup, BadArgumentsEndWithStatusOne) {
  const ExportFolder folder;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"nonsense"},
                                               {"listing", "extra"},
                                               {"view", "no-such", "x.png"},
                                               {"--ticks", "ten", "listing"}}) {
    const auto run = folder.Run(args);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

}  // namespace
}  // namespace kstv
