// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted sessions through kestrova-export: events replayed through the
// controls' handlers, then the edited image, its IPS patch and the controls.
#include <gtest/gtest.h>

#include <fstream>

#include "game/Enemies.h"
#include "game/Startup.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

using test::ExportFolder;
using test::FileBytes;

// An applier written from the format alone: records of a 3-byte offset, a
// 2-byte length and the bytes, between "PATCH" and "EOF".
std::vector<uint8_t> ApplyIps(std::vector<uint8_t> image, const std::vector<uint8_t>& ips,
                              int* records) {
  *records = 0;
  // Eight bytes is the shortest patch: the five of the header and the three of the trailer. A
  // patch turned down here or below comes back as an empty vector, which can't equal an edited
  // image, so the caller's comparison fails.
  if (ips.size() < 8 || std::string(ips.begin(), ips.begin() + 5) != "PATCH") return {};
  size_t p = 5;
  while (p + 3 <= ips.size() && std::string(ips.begin() + p, ips.begin() + p + 3) != "EOF") {
    // Offset and length are stored high byte first: offset bytes 00 01 10 give 0x110, that is 272,
    // and length bytes 00 01 give 1.
    const size_t offset = ips[p] << 16 | ips[p + 1] << 8 | ips[p + 2];
    const size_t length = ips[p + 3] << 8 | ips[p + 4];
    // Checked before the copy, so neither the read from the patch nor the write into the image
    // runs past its end. A record may change bytes but not make the image longer.
    if (p + 5 + length > ips.size() || offset + length > image.size()) return {};
    std::copy_n(ips.begin() + p + 5, length, image.begin() + offset);
    p += 5 + length;
    ++*records;
  }
  // The trailer must be the last three bytes. A patch that runs out without one, or has bytes
  // after it, gives the empty result.
  return p + 3 == ips.size() ? image : std::vector<uint8_t>{};
}

// The positions of the differing bytes (file offsets).
std::vector<size_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> at;
  // Goes only as far as the shorter of the two, so a difference in length doesn't show in the
  // result; a caller that cares checks the size itself. Offsets come out in ascending order.
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

// One scratch folder with the helpers to run scripts on it. Every Run writes events.txt anew, so a
// test can replay several scripts on the same folder, each replacing the one before.
struct Session {
  ExportFolder folder;
  std::filesystem::path Script(const std::string& text) const {
    const auto file = folder.File("events.txt");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // program is started to read the file.
    std::ofstream(file) << text;
    return file;
  }
  test::ExportRun Run(const std::string& events, std::vector<std::string> args) const {
    // The events option goes in front, so args holds the command and its operands, with any
    // further options such as --level ahead of the command.
    args.insert(args.begin(), {"--events", Script(events).string()});
    return folder.Run(args);
  }
};

// The order matters: the first press selects the block that the second one changes. Block numbers
// hold the row in the high digit and the column in the low one, so row 2, column 1 is 0x21.
const char* const PaletteClick =
    "# select block 0x21 (row 2, column 1), give it palette 2\n"
    "open TSATable\n"
    "down TSATable.tsapic 1 20 35\n"
    "down TSATable.PalPic 1 5 40\n";

// The same script is run twice, once for the image and once for the patch, and the two results
// must agree. That works because a run leaves the game image file as it was, which the last line
// checks.
TEST(ExportEvents, PaletteClickChangesOneByteAndGivesOneRecord) {
  const Session s;
  const auto original = FileBytes(s.folder.File("velbrand.nes"));
  ASSERT_EQ(s.Run(PaletteClick, {"image", s.folder.File("edited.nes").string()}).ExitCode, 0);
  ASSERT_EQ(s.Run(PaletteClick, {"ips", s.folder.File("edit.ips").string()}).ExitCode, 0);
  const auto edited = FileBytes(s.folder.File("edited.nes"));
  ASSERT_EQ(edited.size(), 524304u);
  const auto program = StartProgram(s.folder.Path());
  const auto changed = Differences(original, edited);
  // Asserted, not just expected, because the lines below index changed[0].
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], static_cast<size_t>(OffsetOfPos(
                            LevelOf(*program).Value(LevelEntry::BlockAttributes) + 0x21)));
  // The palette is in the low four bits of the attribute byte; the high four must survive the
  // click. A byte of 0x31, for example, would have to become 0x32.
  EXPECT_EQ(edited[changed[0]] & 0x0F, 2);
  EXPECT_EQ(edited[changed[0]] & 0xF0, original[changed[0]] & 0xF0);

  int records = 0;
  EXPECT_EQ(ApplyIps(original, FileBytes(s.folder.File("edit.ips")), &records), edited);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(FileBytes(s.folder.File("velbrand.nes")), original);
}

TEST(ExportEvents, EnemyDragChangesThatEnemysXAndYOnly) {
  const Session s;
  const auto program = StartProgram(s.folder.Path());
  const GameImage& rom = program->RomImage;
  const int x = rom.At(LevelOf(*program).Value(LevelEntry::EnemyXs), "X"),
            y = rom.At(LevelOf(*program).Value(LevelEntry::EnemyYs), "Y");  // enemy 0
  // The hover, a little off the enemy's own position, picks enemy 0. The press at 100, 90 then
  // drags that enemy although it isn't at the pointer, and the last move decides where it ends.
  const std::string events =
      "open EnemEd\n"
      "move EnemEd.ScreenPic 0 " +
      std::to_string(x + 3) + " " + std::to_string(y - 2) + "\n" +
      "down EnemEd.ScreenPic 1 100 90\n"
      "move EnemEd.ScreenPic 1 120.5 80.5\n";
  const auto out = s.folder.File("dragged.nes");
  ASSERT_EQ(s.Run(events, {"image", out.string()}).ExitCode, 0);
  const auto original = FileBytes(s.folder.File("velbrand.nes"));
  const auto edited = FileBytes(out);
  const size_t xAt = OffsetOfPos(LevelOf(*program).Value(LevelEntry::EnemyXs)),
               yAt = OffsetOfPos(LevelOf(*program).Value(LevelEntry::EnemyYs));
  // Expects exactly two offsets in ascending order, so the X table must come before the Y table in
  // the file. It also needs both coordinates to really change, as a byte written with its old
  // value is no difference.
  EXPECT_EQ(Differences(original, edited), (std::vector<size_t>{xAt, yAt}));
  EXPECT_EQ(edited[xAt], 120);  // halves go to the even neighbour
  EXPECT_EQ(edited[yAt], 80);
}

TEST(ExportEvents, AnIndexEnteredIntoCurEnemTBSelectsItOnItsScreen) {
  const Session s;
  const auto program = StartProgram(s.folder.Path());
  const GameLevel level = LevelOf(*program);
  const std::vector<int> onTwo = EnemiesOnScreen(level, 2);
  // back() on an empty vector is undefined, so the test stops here if screen 2 has no enemies.
  ASSERT_FALSE(onTwo.empty());
  const int enemy = onTwo.back();
  // The script has no scroll line, so the screen numbers checked below must follow from the
  // entered index alone. The index is decimal here, while the X and Y boxes use hexadecimal.
  const auto run = s.Run("open EnemEd\nenter EnemEd.CurEnemTB " + std::to_string(enemy) + "\n",
                         {"controls", "EnemEd"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("CurEnemTB: " + std::to_string(enemy) + "\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("ScrnScroll.value: 2\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("ScrTB: 2\n"), std::string::npos) << run.Out;
}

TEST(ExportEvents, CopyAndPasteLinesCopyTheWindowsRecordOntoItsSelection) {
  const Session s;
  // Block 0x21 (row 2, column 1) onto block 0x22, then enemy 0 onto enemy 1.
  const auto run = s.Run(
      "open TSATable\ndown TSATable.tsapic 1 20 36\ncopy TSATable\ndown TSATable.tsapic 1 36 36\n"
      "paste TSATable\nopen EnemEd\nchoose EnemEd.List1 0\ncopy EnemEd\nchoose EnemEd.List1 1\n"
      "paste EnemEd\n",
      {"changes"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Paste Block 22"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Paste Enemy 1"), std::string::npos) << run.Out;
  const auto refused = s.Run("open PalChart\ncopy PalChart\n", {"changes"});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_NE(refused.Err.find("events line 2: PalChart has nothing to copy"), std::string::npos)
      << refused.Err;
}

TEST(ExportEvents, ControlsAfterAHoverShowTheHoveredEnemy) {
  const Session s;
  const auto program = StartProgram(s.folder.Path());
  const GameImage& rom = program->RomImage;
  // The first enemy of screen 2 in table order.
  int enemy = 0;
  while (rom.At(LevelOf(*program).Value(LevelEntry::EnemyScreens) + enemy, "screen") != 2) ++enemy;
  const int x = rom.At(LevelOf(*program).Value(LevelEntry::EnemyXs) + enemy, "X"),
            y = rom.At(LevelOf(*program).Value(LevelEntry::EnemyYs) + enemy, "Y");
  // The scroll comes first so that the hover lands on screen 2. Button 0 makes the move a hover,
  // which selects without dragging.
  const std::string events = "open EnemEd\nscroll EnemEd.ScrnScroll 2\nmove EnemEd.ScreenPic 0 " +
                             std::to_string(x) + " " + std::to_string(y) + "\n";
  const auto run = s.Run(events, {"controls", "EnemEd"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Matches how the boxes print a byte: capital digits, no prefix and no leading zero, so 144 is
  // "90" and 10 is "A".
  auto hex = [](int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", v);
    return std::string(text);
  };
  EXPECT_NE(run.Out.find("CurEnemTB: " + std::to_string(enemy) + "\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("XTB: " + hex(x) + "\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("YTB: " + hex(y) + "\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("ScrTB: 2\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("ScrnScroll.value: 2\n"), std::string::npos) << run.Out;
}

TEST(ExportEvents, MalformedLinesAndMissingWindowsNameTheLine) {
  const Session s;
  struct Case {
    const char* events;
    const char* expected;
  };
  const Case cases[] = {
      {"open TSATable\n\n# fine so far\nbogus 1 2\n", "events line 4: unknown action"},
      {"down TSATable.tsapic 1 20 35\n", "events line 1: window TSATable does not exist"},
      {"open TSATable\ndown TSATable.tsapic 1 20\n", "events line 2: expected"},
      {"open TSATable\nchoose TSATable.BlockTypeList 16\n", "events line 2: item 16"},
      {"tick x\n", "events line 1:"},
  };
  for (const Case& c : cases) {
    // All cases share this name, since none of them may create the file.
    const auto out = s.folder.File("never.nes");
    const auto run = s.Run(c.events, {"image", out.string()});
    EXPECT_EQ(run.ExitCode, 1) << c.events;
    EXPECT_NE(run.Err.find(c.expected), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST(ExportEvents, UndoAndRedoLinesTakeBackAndApplyAgainWholeUserActions) {
  const Session s;
  const std::string drag =
      "open EnemEd\nmove EnemEd.ScreenPic 0 144 208\ndown EnemEd.ScreenPic 1 144 200\n"
      "move EnemEd.ScreenPic 1 130 190\nmove EnemEd.ScreenPic 1 120 192\n";
  const std::string heldDrag =
      "open EnemEd\nmove EnemEd.ScreenPic 0 144 208\nmove EnemEd.ScreenPic 1 130 190\n"
      "move EnemEd.ScreenPic 1 120 192\n";
  // After events, the image must equal the one that sameAs gives; an empty sameAs stands for the
  // untouched image file.
  struct Case {
    const char* label;
    std::string events, sameAs;
  };
  // One undo takes back a whole action: press and moves together are one step. In the last case
  // the move with button 0 closes the first drag, so the held move after it opens a second one and
  // undo removes only that.
  const Case cases[] = {
      {"a drag undone", drag + "undo\n", ""},
      {"a drag undone and redone", drag + "undo\nredo\n", drag},
      {"nothing to undo or redo", "undo\nredo\n" + std::string(PaletteClick) + "redo\n",
       PaletteClick},
      {"the last of two actions undone", drag + PaletteClick + "undo\n", drag},
      {"a click that changed nothing is no step",
       drag + "open TSATable\ndown TSATable.tsapic 1 20 35\nundo\n", ""},
      {"an undo undone by a new edit", std::string(PaletteClick) + "undo\n" + drag + "redo\n",
       drag},
      {"a held move with no press begins a drag that ends before the next action",
       heldDrag + PaletteClick + "undo\n", heldDrag},
      {"a move with no button held ends the drag",
       drag + "move EnemEd.ScreenPic 0 100 120\nmove EnemEd.ScreenPic 1 110 150\nundo\n",
       drag + "move EnemEd.ScreenPic 0 100 120\n"},
  };
  const auto original = FileBytes(s.folder.File("velbrand.nes"));
  for (const Case& c : cases) {
    const auto out = s.folder.File("out.nes"), want = s.folder.File("want.nes");
    const auto run = s.Run(c.events, {"image", out.string()});
    ASSERT_EQ(run.ExitCode, 0) << c.label << ": " << run.Err;
    if (c.sameAs.empty()) {
      EXPECT_EQ(FileBytes(out), original) << c.label;
      continue;
    }
    ASSERT_EQ(s.Run(c.sameAs, {"image", want.string()}).ExitCode, 0) << c.label;
    EXPECT_EQ(FileBytes(out), FileBytes(want)) << c.label;
    // Two sessions that both changed nothing would also match each other, so the result must
    // differ from the original too.
    EXPECT_NE(FileBytes(out), original) << c.label;
  }
}

// The lines of the boxes, the spinners and the Level menu, each against a
// session that must come out the same.
TEST(ExportEvents, EnterSpinAndLevelLinesActAsTheBoxesTheSpinnersAndTheLevelMenu) {
  const Session s;
  struct Run {
    std::string Events;
    std::vector<std::string> Args;
  };
  struct Case {
    const char* Label;
    Run Given, Same;
  };
  // The target "-" sends the image to standard output, where the two sessions' outputs can be
  // compared directly.
  const std::vector<std::string> image = {"image", "-"};
  // Enemy 0, the first of screen 0, stands at X 0x90, Y 0xD0.
  const Case cases[] = {
      {"a typed X is the drag that ends there",
       {"open EnemEd\nenter EnemEd.XTB 3a\n", image},
       {"open EnemEd\ndown EnemEd.ScreenPic 1 144 208\nmove EnemEd.ScreenPic 1 58 208\n", image}},
      {"a spinner steps by one",
       {"open EnemEd\nspin EnemEd.UpDown5 up\nspin EnemEd.UpDown5 up\nspin EnemEd.UpDown5 down\n",
        image},
       {"open EnemEd\nenter EnemEd.YTB D1\n", image}},
      {"text that is no byte changes nothing",
       {"open EnemEd\nenter EnemEd.XTB zz\nenter EnemEd.TypeTB 100\n", {"controls", "EnemEd"}},
       {"open EnemEd\n", {"controls", "EnemEd"}}},
      {"level 1 is the start on level 1",
       {"open EnemEd\nlevel 1\n", {"controls", "EnemEd"}},
       {"open EnemEd\n", {"--level", "1", "controls", "EnemEd"}}},
      {"arrow keys nudge the enemy chosen in the list, Shift by eight",
       {"open EnemEd\nchoose EnemEd.List1 0\nkey EnemEd 39\nkey EnemEd 39 s\nkey EnemEd 40\n"
        "key EnemEd 38\n",
        image},
       {"open EnemEd\nenter EnemEd.XTB 99\n", image}},
      {"arrow keys on the TSA Table's grid, focused by a press, select as a press would",
       {"open TSATable\ndown TSATable.tsapic 1 20 36\nkey TSATable 39\nkey TSATable 40\n",
        {"show", "TSATable.tsapic", "-"}},
       {"open TSATable\ndown TSATable.tsapic 1 36 52\n", {"show", "TSATable.tsapic", "-"}}},
      {"an edit of level 0 is undone from level 1",
       {"open EnemEd\nenter EnemEd.XTB 3A\nlevel 1\nundo\nlevel 0\n", image},
       {"", image}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const auto given = s.Run(c.Given.Events, c.Given.Args);
    const auto same = s.Run(c.Same.Events, c.Same.Args);
    // Both must succeed before the outputs are compared, or two failed runs with empty output
    // would pass as equal.
    ASSERT_EQ(given.ExitCode, 0) << given.Err;
    ASSERT_EQ(same.ExitCode, 0) << same.Err;
    EXPECT_EQ(given.Out, same.Out);
  }
  // The typed X did change the image.
  EXPECT_NE(s.Run("open EnemEd\nenter EnemEd.XTB 3A\n", image).Out, s.Run("", image).Out);
}

TEST(ExportEvents, UneditedSessionGivesHeaderAndTrailerAndTheImageIsNeverTheTarget) {
  const Session s;
  const auto ips = s.folder.File("none.ips");
  // Ticks let the program run on but aren't edits, so the patch has no records.
  ASSERT_EQ(s.Run("open TSATable\ntick 30\n", {"ips", ips.string()}).ExitCode, 0);
  EXPECT_EQ(FileBytes(ips), (std::vector<uint8_t>{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F'}));
  const auto original = FileBytes(s.folder.File("velbrand.nes"));
  // The script makes a real edit, so if the image file were written after all, the byte comparison
  // at the end would show it.
  const auto run = s.Run(PaletteClick, {"image", s.folder.File("velbrand.nes").string()});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("is the game image file itself"), std::string::npos) << run.Err;
  EXPECT_EQ(FileBytes(s.folder.File("velbrand.nes")), original);
}

}  // namespace
}  // namespace kstv
