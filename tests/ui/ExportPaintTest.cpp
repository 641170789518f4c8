// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted session that builds a new screen through kestrova-export: a
// block painted from tiles, a structure from that block, the structure
// painted over a layout, a screen given that layout. The image and the IPS
// patch hold exactly those bytes; the pictures and the map show them.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <map>
#include <sstream>

#include "game/LevelEdits.h"
#include "game/Startup.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

using test::ExportFolder;
using test::FileBytes;

constexpr int Tile = 0x9A, Block = 0xF0, Structure = 0xF0, Screen = 1;

struct BuildSession {
  ExportFolder folder;
  std::unique_ptr<Program> program = StartProgram(folder.Path());
  GameLevel level = LevelOf(*program);
  int layout = static_cast<int>(level.Value(LevelEntry::LastLayout));

  // The script: each gesture as the user makes it on the shown windows.
  std::string Script() const {
    std::ostringstream s;
    s << "open TileTable\nopen TSATable\nopen SBDSpecial\nopen EnemEd\n"
      << "down TileTable.pic1 1 " << 16 * (Tile % 16) + 8 << " " << 16 * (Tile / 16) + 8 << "\n";
    // Ctrl + drag over the four quarters of the block.
    const int bx = 16 * (Block % 16), by = 16 * (Block / 16);
    s << "down TSATable.tsapic 1 " << bx + 4 << " " << by + 4 << " c\n"
      << "move TSATable.tsapic 1 " << bx + 12 << " " << by + 4 << " c\n"
      << "move TSATable.tsapic 1 " << bx + 4 << " " << by + 12 << " c\n"
      << "move TSATable.tsapic 1 " << bx + 12 << " " << by + 12 << " c\n"
      << "move TSATable.tsapic 0 300 300\n";
    // The block into each quarter of the structure, on its page of the browser.
    s << "scroll SBDSpecial.VScroll1 " << Structure / 16 << "\n";
    const int sx = 64 * (Structure % 8), sy = 64 * (Structure % 16 / 8);
    for (int q = 0; q < 4; ++q)
      s << "down SBDSpecial.ObjBrowsePic 1 " << sx + 32 * (q % 2) + 8 << " "
        << sy + 32 * (q / 2) + 8 << " c\n";
    // The structure over the top row of the layout, then the layout for the screen.
    s << "scroll SBDSpecial.ScrnScroll " << layout << "\n"
      << "down SBDSpecial.ScreenPic 1 10 10\n";
    for (int col = 1; col < 8; ++col)
      s << "move SBDSpecial.ScreenPic 1 " << 32 * col + 10 << " 12\n";
    s << "scroll EnemEd.ScrnScroll " << Screen << "\n"
      << "enter EnemEd.Text2 " << std::hex << layout << "\n";
    return s.str();
  }

  // The bytes the session writes: offset -> value, where the value changes.
  std::map<FileOffset, uint8_t> Expected() const {
    std::map<FileOffset, uint8_t> want;
    const auto put = [&](RomPos pos, int value) {
      if (program->RomImage.At(pos, "a test byte") != value)
        want[OffsetOfPos(pos)] = static_cast<uint8_t>(value);
    };
    for (int q = 0; q < 4; ++q) put(BlockTilePosition(level, Block, q), Tile);
    for (int q = 0; q < 4; ++q) put(StructureBlockPosition(level, Structure, q), Block);
    for (int col = 0; col < 8; ++col) put(LayoutCellPosition(level, layout, 0, col), Structure);
    put(ScreenLayoutPosition(level, Screen), layout);
    return want;
  }

  test::ExportRun Run(std::vector<std::string> args) const {
    const auto file = folder.File("build.txt");
    std::ofstream(file) << Script();
    args.insert(args.begin(), {"--events", file.string()});
    return folder.Run(args);
  }
};

std::map<FileOffset, uint8_t> Changes(const std::vector<uint8_t>& before,
                                      const std::vector<uint8_t>& after) {
  std::map<FileOffset, uint8_t> changes;
  for (size_t k = 0; k < std::min(before.size(), after.size()); ++k)
    if (before[k] != after[k]) changes[static_cast<FileOffset>(k)] = after[k];
  return changes;
}

TEST(ExportPaint, ASessionThatBuildsAScreenWritesExactlyItsBytesAndEveryPictureShowsThem) {
  BuildSession s;
  const std::vector<uint8_t> opened = FileBytes(s.folder.File("velbrand.nes"));
  const std::map<FileOffset, uint8_t> want = s.Expected();
  ASSERT_GE(want.size(), 10u);

  const auto image = s.folder.File("built.nes");
  const auto run = s.Run({"image", image.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<uint8_t> built = FileBytes(image);
  EXPECT_EQ(Changes(opened, built), want);

  // The IPS patch holds those bytes and no others.
  const auto ips = s.folder.File("built.ips");
  ASSERT_EQ(s.Run({"ips", ips.string()}).ExitCode, 0);
  const std::vector<uint8_t> patch = FileBytes(ips);
  std::vector<uint8_t> patched = opened;
  for (size_t p = 5;
       p + 3 <= patch.size() && std::string(patch.begin() + p, patch.begin() + p + 3) != "EOF";) {
    const size_t offset = patch[p] << 16 | patch[p + 1] << 8 | patch[p + 2];
    const size_t length = patch[p + 3] << 8 | patch[p + 4];
    ASSERT_LE(offset + length, patched.size());
    std::copy_n(patch.begin() + p + 5, length, patched.begin() + offset);
    p += 5 + length;
  }
  EXPECT_EQ(patched, built);

  // Every picture of the new screen differs from the session without events,
  // and the map differs on that screen.
  const auto show = [&](const std::string& picture, bool edited) {
    const auto out = s.folder.File(picture + (edited ? ".edited.png" : ".png"));
    const auto r = edited ? s.Run({"show", picture, out.string()})
                          : s.folder.Run({"--events", s.folder.File("open.txt").string(), "show",
                                          picture, out.string()});
    EXPECT_EQ(r.ExitCode, 0) << picture << ": " << r.Err;
    return QImage(QString::fromStdString(out.string()));
  };
  std::ofstream(s.folder.File("open.txt"))
      << "open TSATable\nopen SBDSpecial\nopen EnemEd\nscroll SBDSpecial.ScrnScroll " << s.layout
      << "\nscroll SBDSpecial.VScroll1 " << Structure / 16 << "\nscroll EnemEd.ScrnScroll "
      << Screen << "\n";
  for (const char* picture :
       {"EnemEd.ScreenPic", "SBDSpecial.ScreenPic", "SBDSpecial.ObjBrowsePic", "TSATable.tsapic"})
    EXPECT_FALSE(show(picture, false) == show(picture, true)) << picture;

  const auto map = [&](bool edited) {
    const auto out = s.folder.File(edited ? "map.edited.png" : "map.png");
    EXPECT_EQ(
        (edited ? s.Run({"map", out.string()}) : s.folder.Run({"map", out.string()})).ExitCode, 0);
    return QImage(QString::fromStdString(out.string()));
  };
  const QImage before = map(false), after = map(true);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_FALSE(before.copy(256 * Screen, 0, 256, 256) == after.copy(256 * Screen, 0, 256, 256));
}

}  // namespace
}  // namespace kstv

namespace kstv {
namespace {

TEST(ExportPaint, AModsWordTakesCSAEachOnceAndNothingElse) {
  test::ExportFolder folder;
  const std::pair<const char*, const char*> bad[] = {
      {"down TSATable.tsapic 1 4 4 x", "\"x\""},
      {"down TSATable.tsapic 1 4 4 cc", "\"cc\""},
      {"move TSATable.tsapic 1 4 4 csa s", "expected \"move W.P BUTTONS X Y [MODS]\""},
      {"down TSATable.tsapic 1 4 4 C", "\"C\""},
  };
  for (const auto& [line, says] : bad) {
    std::ofstream(folder.File("bad.txt")) << "open TSATable\n" << line << "\n";
    const auto run = folder.Run({"--events", folder.File("bad.txt").string(), "image", "-"});
    EXPECT_EQ(run.ExitCode, 1) << line;
    EXPECT_NE(run.Err.find("events line 2: "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(says), std::string::npos) << line << ": " << run.Err;
  }
  // "sac" is Ctrl with Shift and Alt: the Alt pick wins, nothing is written.
  std::ofstream(folder.File("alt.txt")) << "open TSATable\nopen TileTable\n"
                                        << "down TSATable.tsapic 1 36 36 sac\n";
  const auto out = folder.File("alt.nes");
  ASSERT_EQ(
      folder.Run({"--events", folder.File("alt.txt").string(), "image", out.string()}).ExitCode, 0);
  EXPECT_EQ(FileBytes(out), FileBytes(folder.File("velbrand.nes")));
}

}  // namespace
}  // namespace kstv
