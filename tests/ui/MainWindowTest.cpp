// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "platform/FixedWindow.h"
#include "platform/PictureBox.h"
#include "tests/ui/BareProgram.h"
#include "windows/DumpRes.h"
#include "windows/PalChart.h"

namespace kstv {
namespace {

using test::BareMain;
using test::ShownWindows;

// A caption as designed: without the mnemonic's "&".
std::string Designed(QString caption) { return caption.remove('&').toStdString(); }

// Names as ExistingWindow takes them, for checking that none of these windows has been opened.
constexpr const char* ToolWindows[] = {"TileTable", "TSATable", "SBDSpecial",
                                       "EnemEd",    "PalChart", "DumpRes"};

TEST(KSTV_Main, MenuCaptionsAndOrder) {
  BareMain bare;
  KSTV_Main& main = bare.Main;
  // Qt keeps the "[*]" in windowTitle() as the place for its modified mark, so the raw title is
  // compared with it.
  EXPECT_EQ(main.windowTitle(), "Kestrova X[*]");  // before an image is loaded
  QStringList titles;
  for (QAction* menu : main.MenuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Level Editor", "Level", "&View"}));
  struct Shortcut {
    const char* name;
    const char* caption;
    const char* keys;
  };
  // Each row gives an object name, the caption with its mnemonic, and the shortcuts as
  // listToString joins them, with "; " between two and an empty string for none. The level numbers
  // start at 0 but their keys at 1, so Level_2 has Ctrl+3.
  const Shortcut shortcuts[] = {
      {"File_Open", "&Open Image…", "Ctrl+O"},
      {"File_Save", "&Save", "Ctrl+S"},
      {"File_SaveAs", "Save Image &As…", "Ctrl+Shift+S"},
      {"File_ExportIps", "&Export IPS Patch…", ""},
      {"File_Quit", "&Quit", "Ctrl+Q"},
      {"Edit_Undo", "&Undo", "Ctrl+Z"},
      {"Edit_Redo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y"},
      {"Level_0", "Level &0", "Ctrl+1"},
      {"Level_1", "Level &1", "Ctrl+2"},
      {"Level_2", "Level &2", "Ctrl+3"},
  };
  for (const Shortcut& s : shortcuts) {
    auto* action = main.findChild<QAction*>(s.name);
    ASSERT_TRUE(action) << s.name;
    EXPECT_EQ(action->text(), QString(s.caption)) << s.name;
    EXPECT_EQ(QKeySequence::listToString(action->shortcuts()), s.keys) << s.name;
  }
  EXPECT_FALSE(main.findChild<QAction*>("Edit_Undo")->isEnabled());
  EXPECT_FALSE(main.findChild<QAction*>("Edit_Redo")->isEnabled());
  // Object names and titles differ here: Menu_View is the menu titled "Level Editor", not the one
  // titled "View".
  auto* menu = main.findChild<QMenu*>("Menu_View");
  ASSERT_TRUE(menu);
  EXPECT_EQ(Designed(menu->title()), "Level Editor");
  struct Item {
    const char* name;
    const char* caption;
  };
  // The order is part of the check. An empty name marks a separator, so the fifth entry must be a
  // separator with neither an object name nor a text.
  const Item want[] = {{"View_SBDS", "SBD Special"},
                       {"View_TT", "Tile Table"},
                       {"View_TSAT", "TSA Table"},
                       {"View_EnemEd", "Enemy Editor"},
                       {"", ""},
                       {"View_Misc", "Miscanneleous"}};
  const QList<QAction*> actions = menu->actions();
  // The loop below runs over the actions but also indexes want, so a differing count must end the
  // test before it reads past the array.
  ASSERT_EQ(actions.size(), std::size(want));
  for (qsizetype i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->isSeparator(), want[i].name[0] == '\0') << "item " << i;
    EXPECT_EQ(actions[i]->objectName(), want[i].name) << "item " << i;
    EXPECT_EQ(Designed(actions[i]->text()), want[i].caption) << "item " << i;
  }
}

TEST(KSTV_Main, ButtonFitsAClientBelowTheMenuWithinTheOuterSize) {
  BareMain bare;
  KSTV_Main& main = bare.Main;
  auto* command1 = main.findChild<QPushButton*>("Command1");
  ASSERT_TRUE(command1);
  EXPECT_EQ(command1->text(), "DumpRes");
  EXPECT_EQ(command1->geometry(), QRect(8, 160, 105, 17));
  // The outer 208 pixels hold caption, frame and menu bar; the client grows
  // only as far as the button needs.
  const int designed = 208 - platform::FrameHeight - main.MenuBar()->sizeHint().height();
  // The button ends at 160 + 17 = 177. If frame and menu bar take 28 pixels together, 208 - 28 =
  // 180 is enough and stays; if they take 40, the remaining 168 is too low and the client gets
  // 177.
  EXPECT_EQ(main.Client()->height(), std::max(designed, 160 + 17));
  EXPECT_TRUE(main.Client()->rect().contains(command1->geometry()));
}

// Triggering the item must open none of the tool windows, leave the dump page at 0 and report no
// failure.
TEST(KSTV_Main, MiscanneleousChangesNothing) {
  BareMain bare;
  auto* misc = bare.Main.findChild<QAction*>("View_Misc");
  ASSERT_TRUE(misc);
  misc->trigger();
  for (const char* name : ToolWindows) EXPECT_EQ(bare.Main.ExistingWindow(name), nullptr) << name;
  EXPECT_EQ(bare.Main.Prog().DumpPage, 0);
  EXPECT_TRUE(bare.Failures.empty());
}

TEST(KSTV_Main, OpeningTwiceLeavesOneWindow) {
  BareMain bare;
  auto* command1 = bare.Main.findChild<QPushButton*>("Command1");
  QTest::mouseClick(command1, Qt::LeftButton);
  // The cast gives null both when no window exists and when it is of another class, so the
  // assertion below covers either case.
  DumpRes* first = qobject_cast<DumpRes*>(bare.Main.ExistingWindow("DumpRes"));
  ASSERT_TRUE(first);
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(bare.Main.ExistingWindow("DumpRes"), first);
  // The pointer comparison alone would miss a second window that the lookup does not return, hence
  // the count.
  EXPECT_EQ(ShownWindows<DumpRes>(), 1);

  bare.Main.ShowPalChart();
  bare.Main.ShowPalChart();
  EXPECT_EQ(ShownWindows<PalChart>(), 1);
  EXPECT_TRUE(bare.Failures.empty());
}

TEST(KSTV_Main, AClosedWindowIsGoneAndTheNextUseLoadsItAnew) {
  BareMain bare;
  Program& program = bare.Main.Prog();
  bare.Main.ShowPalChart();
  auto* chart = qobject_cast<PalChart*>(bare.Main.ExistingWindow("PalChart"));
  ASSERT_TRUE(chart);
  chart->close();
  // Gone at once, though Qt deletes it only at the next turn of the event loop.
  EXPECT_EQ(bare.Main.ExistingWindow("PalChart"), nullptr);

  // The colour is changed while no chart is open, so only a load that runs after this point can
  // show it. The expected pixel is the same value with an opaque alpha byte on top: 0x123456
  // becomes 0xFF123456.
  program.Colours.NesColor[0] = 0x123456;
  bare.Main.ShowPalChart();
  auto* again = qobject_cast<PalChart*>(bare.Main.ExistingWindow("PalChart"));
  ASSERT_TRUE(again);
  // No events are processed since the close, so the old chart still occupies its memory and the
  // new one cannot have been given the same address. The old pointer is only compared, not
  // followed.
  EXPECT_NE(again, chart);
  EXPECT_EQ(ShownWindows<PalChart>(), 1);
  // Its load handler ran again: the chart shows the colour as it is now.
  EXPECT_EQ(again->PalChartPic().PersistentImage().Bits[0], 0xFF123456u);
}

}  // namespace
}  // namespace kstv
