// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing is lost: a session that uses every editing operation and then dumps
// the config leaves the three files of the folder exactly as they were; only
// "tarvik.pad" is written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "config/ConfigDump.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/ui/BadInputs.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/DumpRes.h"
#include "windows/EnemEd.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// A left click at inside pixel `at` of picture.
void Click(platform::PictureBox& picture, QPointF at) {
  test::PictureMouse(picture).Click(Qt::LeftButton, at);
}

void Trigger(KSTV_Main& main, const char* item) { main.findChild<QAction*>(item)->trigger(); }

TEST(NothingLost, EveryEditThenADumpLeavesTheThreeFilesAsTheyWere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  WriteDemoFiles(MakeDemoFiles(), folder);
  const auto before = test::FolderDigest(folder);

  std::vector<std::string> failures;
  KSTV_Main main(StartProgram(folder), [&](const std::string& m) { failures.push_back(m); });
  main.Load();
  Program& p = main.Prog();

  // TSA Table: select block 0x23, give it palette 2, then block type 5.
  Trigger(main, "View_TSAT");
  TSATable& tsa = main.TSATableWnd();
  Click(tsa.Tsapic(), {3 * 16 + 8, 2 * 16 + 8});
  Click(tsa.PalPic(), {10, 2 * 16 + 8});
  auto* types = tsa.findChild<QListWidget*>("BlockTypeList");
  const QRect item5 = types->visualItemRect(types->item(5));
  QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, item5.center());
  EXPECT_EQ(
      p.RomImage.At(LevelOf(p).Value(LevelEntry::BlockAttributes) + 0x23, "block 23's attributes"),
      0x52);

  // Enemy Editor: hover enemy 0 of screen 0, drag it, snap it with the right button.
  Trigger(main, "View_EnemEd");
  {
    test::PictureMouse screen(main.EnemEdWnd().ScreenPic());
    screen.Hover({0x90, 0xD0});
    ASSERT_EQ(p.CurEnemy, 0);
    screen.Press(Qt::LeftButton, {0x90, 0xD0});
    for (int step = 1; step <= 20; ++step)
      screen.Move({0x90 - 3.0 * step, 0xD0 - 4.5 * step}, Qt::LeftButton);
    screen.Release(Qt::LeftButton, {0x90 - 60, 0xD0 - 90});
    screen.Click(Qt::RightButton, {0, 0});
  }
  EXPECT_EQ(p.RomImage.At(LevelOf(p).Value(LevelEntry::EnemyXs), "enemy 0's X"), (0x90 - 60) & ~7);
  EXPECT_EQ(p.RomImage.At(LevelOf(p).Value(LevelEntry::EnemyYs), "enemy 0's Y"), (0xD0 - 90) & ~7);

  // Scrolls: another screen and back, another layout; the Tile Table marks a cell.
  auto* screens = main.EnemEdWnd().findChild<QScrollBar*>("ScrnScroll");
  screens->setValue(3);
  screens->setValue(0);
  Trigger(main, "View_SBDS");
  main.SBDSpecialWnd().findChild<QScrollBar*>("ScrnScroll")->setValue(5);
  Trigger(main, "View_TT");
  Click(main.TileTableWnd().Pic1(), {5 * 16 + 3, 7 * 16 + 3});
  for (int t = 0; t < 300; ++t) main.PalAnimT_Timer();

  // The dump, by its button.
  main.findChild<QPushButton*>("Command1")->click();
  main.DumpResWnd().findChild<QPushButton*>("Dumpdo")->click();

  EXPECT_TRUE(failures.empty()) << failures.front();
  const auto after = test::FolderDigest(folder);
  for (const char* name : {"velbrand.nes", "dravin31.pal", "kestrova.dat"})
    EXPECT_EQ(after.at(name), before.at(name)) << name;
  ASSERT_EQ(after.size(), 4u);  // and the dump
  std::ifstream dump(folder / DumpFileName, std::ios::binary);
  const std::vector<uint8_t> dumped(std::istreambuf_iterator<char>(dump), {});
  EXPECT_EQ(dumped, DumpFileBytes(p.Cfg));
}

}  // namespace
}  // namespace kstv
