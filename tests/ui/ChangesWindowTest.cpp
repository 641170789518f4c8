// SPDX-License-Identifier: GPL-3.0-or-later
// "View → Changes": the session's unsaved edits by step, each byte once in
// the editor's words, listed again when the history moves, and a click on a
// line shows that thing in its window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "game/Program.h"
#include "tests/ui/EditSessions.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/ChangesWindow.h"

namespace kstv {
namespace {

ChangesWindow& OpenChanges(KSTV_Main& main) {
  main.findChild<QAction*>("View_Changes")->trigger();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* changes = qobject_cast<ChangesWindow*>(w); changes && changes->isVisible())
      return *changes;
  throw std::runtime_error("no Changes window");
}

// A real click on the first line that holds text.
void ClickLine(ChangesWindow& window, const QString& text) {
  auto* list = window.findChild<QListWidget*>("ChangesList");
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchContains);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  QApplication::processEvents();
}

TEST(ChangesWindow, ListsTheStepsAndShowsTheThingOfALine) {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  main.show();
  ChangesWindow& changes = OpenChanges(main);
  EXPECT_EQ(changes.Lines(), QStringList{"No unsaved edits."});

  test::Replay(main, std::string(test::PaletteOf21) + test::DragEnemy3);
  const QStringList lines = changes.Lines();
  ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], "Block 21 Palette");
  EXPECT_TRUE(lines[1].contains("block 21 attribute: palette ")) << lines[1].toStdString();
  EXPECT_EQ(lines[2], "Move Enemy 3");
  EXPECT_TRUE(lines[3].contains("enemy 3 X: D0 → ")) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].contains("enemy 3 Y: A0 → ")) << lines[4].toStdString();

  // Another enemy and another block selected first: the click selects those of the line.
  Program& p = editor.Prog();
  p.TsaSelRow = 0, p.TsaSelCol = 0;
  ClickLine(changes, "block 21 attribute");
  EXPECT_EQ(p.TsaSelRow * 16 + p.TsaSelCol, 0x21);
  EXPECT_TRUE(main.ExistingWindow("TSATable")->isVisible());
  p.CurEnemy = 0;
  ClickLine(changes, "enemy 3 Y");
  EXPECT_EQ(p.CurEnemy, 3);
  EXPECT_EQ(main.ExistingWindow("EnemEd")->findChild<QLineEdit*>("CurEnemTB")->text(), "3");

  // A structure's byte: that structure current, its page of the browser shown.
  const int64_t quarter = 4 * 0x2A + 1;
  main.ShowChangedByte(OffsetOfPos(LevelOf(p).Position(LevelEntry::Structures, quarter)));
  EXPECT_EQ(p.CurStructure, 0x2A);
  EXPECT_EQ(main.ExistingWindow("SBDSpecial")->findChild<QScrollBar*>("VScroll1")->value(), 2);

  main.findChild<QAction*>("Edit_Undo")->trigger();
  EXPECT_EQ(changes.Lines().size(), 2);
  main.findChild<QAction*>("Edit_Undo")->trigger();
  EXPECT_EQ(changes.Lines(), QStringList{"No unsaved edits."});
}

}  // namespace
}  // namespace kstv
