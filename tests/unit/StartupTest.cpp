// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/Startup.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchHome.h"
#include "tools/demo/DemoData.h"

namespace kstv {
namespace {

// Starts the program from the demo's config, palette and image and checks the state built from
// them and the errors for bad input. The early tests change an in-memory StartupFiles and pass it
// to StartProgram, so no file is needed. The later ones write real folders to check which config,
// palette and data folder are picked and how missing files are named. The last one checks the
// helper that keeps the user's settings apart from a test run.
StartupFiles DemoStartupFiles() {
  const DemoFiles demo = MakeDemoFiles();
  return {std::vector<uint8_t>(demo.Config.begin(), demo.Config.end()), demo.Palette, demo.Image};
}

// Gives the error's text, or an empty string when the start succeeds, so a case that wrongly
// succeeds fails the caller's search for the expected text. Exceptions that are not a KstvError
// pass through.
std::string FailureOf(const StartupFiles& files) {
  try {
    StartProgram(files, "/demo");
  } catch (const KstvError& e) {
    return e.what();
  }
  return "";
}

TEST(Startup, ReadsTheThreeFilesIntoTheProgram) {
  StartupFiles files = DemoStartupFiles();
  // Offset 16 counts from 0, while At below takes a position counted from 1, so the same byte is
  // read there as position 17.
  files.Image[16] = 0x5A;
  files.Image.resize(files.Image.size() + 100, 0xEE);  // read only up to 524,304 bytes
  const auto program = StartProgram(files, "/demo");
  EXPECT_EQ(program->RomImage.At(17, "first data byte"), 0x5A);
  EXPECT_EQ(program->RomImage.Bytes().size(), static_cast<size_t>(GameImage::Size));
  EXPECT_EQ(program->RomImageAsRead.Bytes()[16], 0x5A);
  EXPECT_FALSE(program->Listing.empty());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(program->Listing[0].rfind("$0: ", 0), 0u) << program->Listing[0];
  EXPECT_EQ(program->PalFileName, "dravin31.pal");
}

TEST(Startup, ColourTablesRoundDimmedComponentsAndCapBrightOnes) {
  StartupFiles files = DemoStartupFiles();
  // Dimmed components are two thirds, rounded to nearest: 255 gives 170, and 1, 2 and 4 give 1, 1
  // and 3. Bright ones gain 80 and stop at 255, so black becomes 0x505050 and white stays white.
  const std::array<std::array<uint8_t, 3>, 3> entries{{{255, 255, 255}, {0, 0, 0}, {1, 2, 4}}};
  for (size_t n = 0; n < entries.size(); ++n)
    std::copy(entries[n].begin(), entries[n].end(), files.Palette.begin() + 3 * n);
  const auto p = StartProgram(files, "/demo");
  EXPECT_EQ(p->Colours.NesColor[0], 0xFFFFFFu);
  EXPECT_EQ(p->Colours.NesColorBright[0], 0xFFFFFFu);
  EXPECT_EQ(p->Colours.NesColorDim[0], 0xAAAAAAu);  // 170 each
  EXPECT_EQ(p->Colours.NesColorDim[1], 0u);
  EXPECT_EQ(p->Colours.NesColorBright[1], 0x505050u);  // 80 each
  EXPECT_EQ(p->Colours.NesColor[2], 0x010204u);
  EXPECT_EQ(p->Colours.NesColorDim[2], 0x010103u);
}

TEST(Startup, SixtyFourColourPaletteIsRepeatedToFillAll256) {
  StartupFiles files = DemoStartupFiles();
  // 192 bytes are 64 colours of 3 bytes; entry 70, for example, must then equal entry 6.
  files.Palette.resize(192);
  const auto p = StartProgram(files, "/demo");
  for (int n = 0; n < 256; ++n) EXPECT_EQ(p->Colours.NesColor[n], p->Colours.NesColor[n % 64]);
}

TEST(Startup, BadFilesNameTheFileAndWhatIsWrong) {
  struct Case {
    const char* label;
    void (*spoil)(StartupFiles&);
    const char* expected;
  };
  const Case cases[] = {
      {"empty config", [](StartupFiles& f) { f.Config.clear(); },
       "kestrova.dat\": the file is empty"},
      {"palette one byte short", [](StartupFiles& f) { f.Palette.resize(767); },
       "dravin31.pal\": is 767 bytes long"},
      {"empty palette", [](StartupFiles& f) { f.Palette.clear(); }, "dravin31.pal\": is 0 bytes"},
      {"image one byte short", [](StartupFiles& f) { f.Image.resize(GameImage::Size - 1); },
       "velbrand.nes\": is 524303 bytes long"},
      {"level tables outside the image",
       [](StartupFiles& f) {
         // Entry 26 (type 0) names a position far outside the image.
         std::string text = "{t\n";
         // The 26 zeros fill entries 0..25, so the value after them is entry 26, and 0xFFFFFF is
         // the 16777215 named in the message.
         for (int k = 0; k < 26; ++k) text += "!0";
         text += "!FFFFFF\n}{z\n";
         for (int k = 0; k < 45; ++k) text += "!0";
         text += "\n}%0=t\n%3=z\n";
         f.Config.assign(text.begin(), text.end());
       },
       "\"/demo/kestrova.dat\": level 0 (label \"t\"), entry 26 gives position 16777215, outside "
       "\"velbrand.nes\" (1..524304), for the bank number of the second bank"},
  };
  for (const Case& c : cases) {
    StartupFiles files = DemoStartupFiles();
    c.spoil(files);
    const std::string failure = FailureOf(files);
    // Only a part of the message is compared; the whole message is added to the output if it is
    // not found.
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.label << ": " << failure;
  }
}

TEST(Startup, MissingFilesAndFoldersAreNamed) {
  const auto folder = std::filesystem::temp_directory_path() / "kstv-startup-test";
  // The folder name is fixed, so anything left by an earlier run has to go first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "dravin31.pal");  // a folder, not a file
  // The temporary stream closes at the end of this statement, so the config is on disk before the
  // read. The image is missing as well, yet the palette is the file that must be reported.
  std::ofstream(folder / "kestrova.dat") << "!1";
  try {
    ReadStartupFiles(folder);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("dravin31.pal\": is a folder"), std::string::npos)
        << e.what();
  }
  std::filesystem::remove(folder / "kestrova.dat");
  EXPECT_THROW(ReadStartupFiles(folder), FileError);
  std::filesystem::remove_all(folder);
}

TEST(Startup, AnImagesConfigAndPaletteAreBesideItElseInTheProgramsFolder) {
  namespace fs = std::filesystem;
  const test::ScratchFolder root;
  const DemoFiles demo = MakeDemoFiles();
  fs::create_directories(root / "program");
  WriteDemoFiles(demo, root / "program");
  fs::create_directories(root / "hack");
  std::vector<uint8_t> image = demo.Image;
  image.resize(image.size() + 10, 0xEE);  // longer than the editor holds
  test::WriteBytes(root / "hack" / "my hack.nes", image);

  // Nothing but the image lies in its own folder yet, so both other files come from the program's
  // folder.
  StartupPaths paths = PathsForImage(root / "hack" / "my hack.nes", root / "program");
  EXPECT_EQ(paths.Config, root / "program" / "kestrova.dat");
  EXPECT_EQ(paths.Palette, root / "program" / "dravin31.pal");
  // Config and palette are looked up separately: a config beside the image is taken while the
  // palette still comes from the program's folder.
  test::WriteText(root / "hack" / "kestrova.dat", demo.Config);
  paths = PathsForImage(root / "hack" / "my hack.nes", root / "program");
  EXPECT_EQ(paths.Config, root / "hack" / "kestrova.dat");
  EXPECT_EQ(paths.Palette, root / "program" / "dravin31.pal");

  const auto program = StartProgram(paths);
  EXPECT_EQ(program->Folder, root / "hack");  // where the config lies: the dump's folder
  EXPECT_EQ(program->Image.Path, fs::canonical(root / "hack" / "my hack.nes"));
  // The length is that of the whole file, including the 10 extra bytes, while the checksum below
  // covers only the first 524,304. The rest is the tail, which starts right at that offset.
  EXPECT_EQ(program->Image.Length, image.size());
  EXPECT_EQ(CrcOnDisk(program->Image, program->RomImageAsRead),
            Crc32(std::span(image).first(GameImage::Size)));
  EXPECT_EQ(TailOf(program->Image).Offset, static_cast<uint64_t>(GameImage::Size));
  EXPECT_EQ(TailOf(program->Image).Length, 10u);

  // With the palette in neither folder, the error must name both places that were tried.
  fs::remove(root / "program" / "dravin31.pal");
  try {
    PathsForImage(root / "hack" / "my hack.nes", root / "program");
    FAIL() << "no error";
  } catch (const FileError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find((root / "hack" / "dravin31.pal").string() + "\": the file is missing"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find((root / "program" / "dravin31.pal").string()), std::string::npos)
        << message;
  }
}

TEST(Startup, TheDataFolderIsTheProgramsOwnElseTheDemoInstalledBesideIt) {
  const test::ScratchFolder root;
  const std::filesystem::path bin = root / "usr" / "bin", demo = root / "usr/share/kestrova/demo";
  std::filesystem::create_directories(bin);
  // The folder exists but holds no data, which is not enough for FindDataFolder. DataFolder still
  // returns a folder in that case.
  EXPECT_EQ(FindDataFolder(bin), std::nullopt);
  EXPECT_EQ(DataFolders(bin), (std::vector<std::filesystem::path>{bin, demo}));
  EXPECT_EQ(DataFolder(bin), bin);  // whose missing files a start names

  std::filesystem::create_directories(demo);
  // The image alone, even with one byte in it, is enough for the folder to be found.
  test::WriteText(demo / "velbrand.nes", "x");
  EXPECT_EQ(FindDataFolder(bin), demo);
  // The build tree: the files beside the executable come first.
  test::WriteText(bin / "velbrand.nes", "x");
  EXPECT_EQ(FindDataFolder(bin), bin);
}

TEST(Startup, ScratchHomeSeesAChangeOfTheUsersSettingsFile) {
  // Inside the run's own home (main's), a second one takes that as the user's.
  const std::filesystem::path settings = test::UserSettingsFile();
  // The file must exist before the inner home is made, so that the later write counts as a change
  // to it.
  std::filesystem::create_directories(settings.parent_path());
  test::WriteText(settings, "[kept]\n");
  {
    // The block ends this object's life before the last check, which expects the outer settings
    // path to be back.
    const test::ScratchHome home;
    EXPECT_NE(test::UserSettingsFile(), settings);
    EXPECT_EQ(std::getenv("HOME"), (home.Path() / "home").string());
    EXPECT_EQ(home.UserSettingsChange(), "");
    // Writes through the path saved earlier, because UserSettingsFile now points into the inner
    // home.
    test::WriteText(settings, "[changed]\n");
    EXPECT_NE(home.UserSettingsChange().find(settings.string()), std::string::npos);
  }
  EXPECT_EQ(test::UserSettingsFile(), settings);
  std::filesystem::remove(settings);
}

}  // namespace
}  // namespace kstv
