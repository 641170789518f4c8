// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting an enemy directly, by a row of List1 or an index typed into
// CurEnemTB, and nudging it with the arrow keys: real events on the shown
// Enemy Editor, the bytes written and what the window has flushed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <map>
#include <memory>
#include <vector>

#include "game/Enemies.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/support/EnemyLevel.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"

namespace kstv {
namespace {

using test::EnemyLevel;
using test::EnemyRow;

// 64 enemies, 8 to a screen on screens 0..7, each a square of four pieces;
// enemy 5 (row 5 of screen 0) moved right by shiftX5.
std::unique_ptr<EnemyLevel> SixtyFourEnemies(int shiftX5 = 0) {
  // Enemy i is row i % 8 of screen i / 8, at X 0x10 + 0x1C * row and Y 0x20 + 0x14 * row. Enemy 5
  // stands at 9C, 84 and the last row at D4, AC, still inside a byte.
  auto level = std::make_unique<EnemyLevel>();
  level->DefineType(
      1, 0, 1, 1, 0, 1,
      {{0x80, 0x00, -8, -8}, {0x81, 0x40, -8, 0}, {0x82, 0x81, 0, -8}, {0x83, 0xC2, 0, 0}});
  std::vector<EnemyRow> enemies;
  for (int i = 0; i < 64; ++i)
    enemies.push_back({static_cast<uint8_t>(i / 8), static_cast<uint8_t>(0x10 + 0x1C * (i % 8)),
                       static_cast<uint8_t>(0x20 + 0x14 * (i % 8)), 1});
  enemies[5].X = static_cast<uint8_t>(enemies[5].X + shiftX5);
  level->SetEnemies(enemies);
  return level;
}

// The editor on a level with the Enemy Editor shown and active.
struct Session {
  // The level is kept in fixture, declared first, so it exists when editor takes it and outlives
  // the editor; main only refers into editor. The window must be exposed and active before a test
  // goes on, because focus, shortcuts and screen grabs depend on it. EXPECT is used because
  // gtest's ASSERT can't be used in a constructor.
  explicit Session(std::unique_ptr<EnemyLevel> level)
      : fixture(std::move(level)), editor(fixture->Take()), main(*editor.Main) {
    main.Load();
    main.show();  // its Edit menu's keys work in every window
    main.OpenWindow("EnemEd");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W()));
    W().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
  }
  Program& P() { return main.Prog(); }
  EnemEd& W() { return main.EnemEdWnd(); }
  QListWidget& List() { return *W().findChild<QListWidget*>("List1"); }
  QLineEdit& Box(const char* name) { return *W().findChild<QLineEdit*>(name); }
  std::vector<uint8_t> Bytes() {
    return {P().RomImage.Bytes().begin(), P().RomImage.Bytes().end()};
  }
  // Maps the offset of each byte that differs from before to its present value. Comparing the
  // whole map also shows that no other byte changed. A byte written back to its old value doesn't
  // appear, so the tests count history steps as well.
  std::map<size_t, uint8_t> Changes(const std::vector<uint8_t>& before) {
    std::map<size_t, uint8_t> changes;
    for (size_t k = 0; k < before.size(); ++k)
      if (before[k] != P().RomImage.Bytes()[k]) changes[k] = P().RomImage.Bytes()[k];
    return changes;
  }
  // Turns a table position into an index into Bytes(), which makes it usable as a key of
  // Changes().
  size_t Offset(LevelEntry table, int enemy) {
    return static_cast<size_t>(OffsetOfPos(LevelOf(P()).Position(table, enemy)));
  }
  // A real click on a row of List1.
  void ClickRow(int row) {
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list. The row has to be scrolled into view.
    QListWidget& list = List();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(row)).center());
  }
  void Type(const char* box, const char* text) {
    QLineEdit& edit = Box(box);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
  }
  // The screen picture as the window has flushed it.
  QImage Shown() {
    // Queued paints run first. The grab then takes what the window has painted and does not render
    // it anew, so a change that was stored but not repainted shows as the old picture.
    QCoreApplication::processEvents();
    platform::PictureBox& pic = W().ScreenPic();
    const QPoint at = pic.mapTo(&W(), QPoint(0, 0));
    return W()
        .screen()
        ->grabWindow(W().winId(), at.x(), at.y(), pic.width(), pic.height())
        .toImage();
  }
  std::vector<std::string> Steps() {
    std::vector<std::string> names;
    for (const HistoryStep& step : P().RomImage.History().AppliedSteps())
      names.push_back(step.Name);
    return names;
  }

  std::unique_ptr<EnemyLevel> fixture;
  test::TestEditor editor;
  KSTV_Main& main;
};

TEST(EnemySelect, ARowOfTheListSelectsItsEnemyAndTenArrowsNudgeItInTenSteps) {
  Session s(SixtyFourEnemies());
  const std::vector<uint8_t> opened = s.Bytes();
  const size_t stepsBefore = s.Steps().size();
  const QImage before = s.Shown();
  s.ClickRow(5);
  EXPECT_EQ(s.P().CurEnemy, 5);
  EXPECT_EQ(s.Box("CurEnemTB").text(), "5");
  EXPECT_EQ(s.Box("XTB").text(), "9C");
  EXPECT_EQ(s.Box("YTB").text(), "84");
  EXPECT_TRUE(s.Changes(opened).empty()) << "a selection moves nothing";
  const QImage selected = s.Shown();
  EXPECT_FALSE(selected == before) << "the outline moved to enemy 5";
  ASSERT_EQ(QApplication::focusWidget(), &s.List());

  // Ten presses of one pixel take X from 9C to A6, and each press is a step of its own instead of
  // joining the one before.
  for (int k = 0; k < 10; ++k) QTest::keyClick(&s.List(), Qt::Key_Right);
  EXPECT_EQ(s.Changes(opened),
            (std::map<size_t, uint8_t>{{s.Offset(LevelEntry::EnemyXs, 5), 0xA6}}));
  EXPECT_EQ(s.Box("XTB").text(), "A6");
  const std::vector<std::string> steps = s.Steps();
  ASSERT_EQ(steps.size(), stepsBefore + 10);
  for (size_t k = stepsBefore; k < steps.size(); ++k) EXPECT_EQ(steps[k], "Nudge Enemy 5");
  EXPECT_EQ(s.List().currentRow(), -1) << "the arrows nudge, they do not move in the list";

  const QImage nudged = s.Shown();
  // Undone steps are no longer among the applied ones, so ten undos bring the count back to
  // stepsBefore.
  for (int k = 0; k < 10; ++k) QTest::keyClick(&s.W(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.Bytes(), opened);
  EXPECT_EQ(s.Steps().size(), stepsBefore);
  EXPECT_EQ(s.Box("XTB").text(), "9C");
  const QImage undone = s.Shown();
  for (int k = 0; k < 10; ++k) QTest::keyClick(&s.W(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(s.Changes(opened),
            (std::map<size_t, uint8_t>{{s.Offset(LevelEntry::EnemyXs, 5), 0xA6}}));
  EXPECT_TRUE(s.Shown() == nudged);
  EXPECT_FALSE(undone == nudged);
  EXPECT_TRUE(undone == selected);
  // What the window flushed is what a fresh editor on the nudged level shows.
  Session fresh(SixtyFourEnemies(10));
  // The row is clicked here too, because the outline of the selected enemy is part of the picture
  // compared.
  fresh.ClickRow(5);
  EXPECT_TRUE(fresh.Shown() == nudged);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(EnemySelect, ShiftNudgesByEightClampedAndTheListKeepsItsPageKeys) {
  Session s(SixtyFourEnemies());
  s.ClickRow(2);
  QTest::keyClick(&s.List(), Qt::Key_End);  // moves in the list: row 7 selects enemy 7
  EXPECT_EQ(s.List().currentRow(), 7);
  EXPECT_EQ(s.P().CurEnemy, 7);
  const std::vector<uint8_t> opened = s.Bytes();
  const size_t y7 = s.Offset(LevelEntry::EnemyYs, 7), x7 = s.Offset(LevelEntry::EnemyXs, 7);
  // Enemy 7 stands at X D4, Y AC.
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    std::map<size_t, uint8_t> Want;
  };
  // Want is measured from opened, so the cases add up: Y AC + 8 = B4, then X D4 - 8 = CC, then Y
  // B4 - 1 = B3.
  const Case cases[] = {
      {Qt::Key_Down, Qt::ShiftModifier, {{y7, 0xB4}}},
      {Qt::Key_Left, Qt::ShiftModifier, {{y7, 0xB4}, {x7, 0xCC}}},
      {Qt::Key_Up, Qt::NoModifier, {{y7, 0xB3}, {x7, 0xCC}}},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&s.List(), c.Key, c.Mods);
    EXPECT_EQ(s.Changes(opened), c.Want) << c.Key;
  }
  // Six presses take X from CC to FC; the seventh would pass FF and is held there, and the other
  // thirteen change nothing. With wrapping, X would end at 6C.
  for (int k = 0; k < 20; ++k) QTest::keyClick(&s.List(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(s.Changes(opened), (std::map<size_t, uint8_t>{{y7, 0xB3}, {x7, 0xFF}}));
  const size_t steps = s.Steps().size();
  QTest::keyClick(&s.List(), Qt::Key_Right);  // at FF already: no byte, no step
  EXPECT_EQ(s.Steps().size(), steps);
  EXPECT_EQ(s.Steps().back(), "Nudge Enemy 7");

  // A text box with the focus keeps its arrows.
  QLineEdit& x = s.Box("XTB");
  // With the focus in XTB, Left and Up belong to the text box and the enemy stays, so the step
  // count must not change.
  QTest::mouseClick(&x, Qt::LeftButton);
  QTest::keyClick(&x, Qt::Key_Left);
  QTest::keyClick(&x, Qt::Key_Up);
  EXPECT_EQ(s.Steps().size(), steps);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(EnemySelect, AnArrowDuringADragEndsItAndIsAStepOfItsOwn) {
  Session s(SixtyFourEnemies());
  s.ClickRow(5);
  const size_t before = s.Steps().size();
  {
    test::PictureMouse mouse(s.W().ScreenPic());
    // The press itself moves enemy 5 from X 9C to 90, so it makes a step before the mouse moves.
    // The arrow closes that step and takes Y to 85; the move after it opens a third. The closing
    // brace ends the mouse, releasing its button, before the steps are read.
    mouse.Press(Qt::LeftButton, {0x90, 0x84});
    QTest::keyClick(&s.List(), Qt::Key_Down);
    mouse.Move({0x80, 0x84}, Qt::LeftButton);  // the drag again, as a new one
  }
  const std::vector<std::string> steps = s.Steps();
  EXPECT_EQ(
      std::vector<std::string>(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end()),
      (std::vector<std::string>{"Move Enemy 5", "Nudge Enemy 5", "Move Enemy 5"}));
  EXPECT_EQ(s.Box("XTB").text(), "80");
  EXPECT_EQ(s.Box("YTB").text(), "84");  // the drag's second step placed Y again
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(EnemySelect, AnIndexTypedIntoCurEnemTBSelectsItOnItsScreen) {
  Session s(SixtyFourEnemies());
  const std::vector<uint8_t> opened = s.Bytes();
  // The index is decimal, unlike the hexadecimal X, Y and type boxes: 19 = 2 * 8 + 3, and X is
  // 0x10 + 3 * 0x1C = 0x64. Screen, scroll bar, Text1 and list have to follow, or the selected
  // enemy would be out of sight.
  s.Type("CurEnemTB", "19");  // row 3 of screen 2
  EXPECT_EQ(s.P().CurEnemy, 19);
  EXPECT_EQ(s.P().CurScreen, 2);
  EXPECT_EQ(s.W().findChild<QScrollBar*>("ScrnScroll")->value(), 2);
  EXPECT_EQ(s.Box("Text1").text(), "2");
  EXPECT_EQ(s.Box("XTB").text(), "64");
  EXPECT_EQ(s.Box("ScrTB").text(), "2");
  EXPECT_EQ(s.List().count(), 8);
  s.Type("CurEnemTB", "17");  // on the screen shown
  EXPECT_EQ(s.P().CurEnemy, 17);
  EXPECT_EQ(s.P().CurScreen, 2);

  // 64 is the first index past the end. A number out of range and a text that is no number get
  // different reasons; for the empty text only the start of the reason is checked.
  const std::pair<const char*, const char*> refused[] = {
      {"64", "\"64\" is no enemy of the level (0..63)"},
      {"-1", "\"-1\" is no enemy of the level (0..63)"},
      {"x", "\"x\" is no enemy index: a decimal number (0..63)"},
      {"", "\"\" is no enemy index"},
  };
  for (const auto& [text, reason] : refused) {
    s.Type("CurEnemTB", text);
    EXPECT_EQ(s.P().CurEnemy, 17) << text;
    EXPECT_EQ(s.Box("CurEnemTB").text(), "17") << text;
    EXPECT_TRUE(QToolTip::text().contains(reason))
        << text << ": " << QToolTip::text().toStdString();
  }
  // Selecting by index, accepted or refused, writes nothing to the image.
  EXPECT_TRUE(s.Changes(opened).empty());
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

}  // namespace
}  // namespace kstv
