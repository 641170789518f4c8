// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the level with real events on shown windows: each gesture writes
// exactly its bytes as one named step, every open window shows them at once,
// and undo gives back the bytes and what every window had flushed to the
// screen; redo applies them again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <map>
#include <string>
#include <vector>

#include "game/LevelEdits.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "platform/UpDown.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/ShownSession.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

using test::PictureMouse;

using test::ShownPictures;

// The demo editor with the Tile Table, TSA Table, SBD Special and Enemy
// Editor opened through their menu items and shown.
struct PaintSession : test::ShownSession {
  std::vector<uint8_t> opened = Bytes();

  PaintSession() : ShownSession({"TileTable", "TSATable", "SBDSpecial", "EnemEd"}) {}
  TileTable& Tiles() { return main.TileTableWnd(); }
  TSATable& Tsa() { return main.TSATableWnd(); }
  SBDSpecial& Sbd() { return main.SBDSpecialWnd(); }
  EnemEd& Enemies() { return main.EnemEdWnd(); }

  // The pictures shown now, with the bytes an undo must give back.
  ShownPictures TakeBefore() {
    bytesAtShown_ = Bytes();
    return Shown();
  }
  // Undo in w gives back the bytes and pictures of TakeBefore; redo those of now.
  void ExpectUndoAndRedo(QWidget& w, const ShownPictures& before) {
    ShownSession::ExpectUndoAndRedo(w, bytesAtShown_, before);
  }
  std::vector<uint8_t> bytesAtShown_;
};

QLineEdit& Box(QWidget& w, const char* name) { return *w.findChild<QLineEdit*>(name); }

void Type(QWidget& w, const char* box, const char* text) {
  QLineEdit& edit = Box(w, box);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

void Spin(QWidget& w, const char* spinner, bool up) {
  QTest::mouseClick(&w.findChild<platform::UpDown*>(spinner)->Arrow(up), Qt::LeftButton);
}

TEST(ScreenLayout, TypedInText2ItIsTheScreensLayoutOneStepShownEverywhereAndUndone) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  const GameLevel level = LevelOf(s.p);
  ASSERT_GE(level.Value(LevelEntry::LastLayout), 2);
  const FileOffset at = OffsetOfPos(level.Position(LevelEntry::Screens, 0));
  EXPECT_EQ(Box(w, "Text2").text(), "0");
  const ShownPictures before = s.TakeBefore();
  Type(w, "Text2", "2");
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, 2}}));
  EXPECT_EQ(s.UndoName(), "Screen 0 Layout");
  EXPECT_EQ(Box(w, "Text2").text(), "2");
  const ShownPictures after = s.Shown();
  EXPECT_FALSE(after.at("EnemEd.ScreenPic") == before.at("EnemEd.ScreenPic"));
  PaintSession::ExpectSame(after, {{"SBDSpecial.ScreenPic", before.at("SBDSpecial.ScreenPic")}},
                           "for a screen's layout");
  s.ExpectUndoAndRedo(w, before);
}

TEST(ScreenLayout, UpDown1StepsItWrappingAndRefusedTextPutsItBack) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  const GameLevel level = LevelOf(s.p);
  const auto last = static_cast<uint8_t>(level.Value(LevelEntry::LastLayout));
  const FileOffset at = OffsetOfPos(level.Position(LevelEntry::Screens, 0));
  Spin(w, "UpDown1", false);  // layout 0 down: the level's last
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, last}}));
  EXPECT_EQ(Box(w, "Text2").text(), QString::number(last, 16).toUpper());
  Spin(w, "UpDown1", true);
  EXPECT_TRUE(s.Changes(s.opened).empty());
  Spin(w, "UpDown1", true);
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, 1}}));
  EXPECT_EQ(s.UndoName(), "Screen 0 Layout");

  const std::vector<uint8_t> stepped = s.Bytes();
  const std::string beyond = QString::number(last + 1, 16).toStdString();
  const std::pair<std::string, std::string> refused[] = {
      {"zz", "\"zz\" is not a hexadecimal byte"},
      {"100", "\"100\" is not a hexadecimal byte"},
      {beyond,
       "beyond the level's layouts 0.." + QString::number(last, 16).toUpper().toStdString()},
  };
  for (const auto& [text, reason] : refused) {
    Type(w, "Text2", text.c_str());
    EXPECT_EQ(Box(w, "Text2").text(), "1") << text;
    EXPECT_TRUE(QToolTip::text().contains(QString::fromStdString(reason)))
        << text << ": " << QToolTip::text().toStdString();
  }
  EXPECT_EQ(s.Bytes(), stepped);
}

TEST(ScreenLayout, UpDown2AndText1MoveCurScreenAsTheScrollBarWould) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  auto& scroll = *w.findChild<QScrollBar*>("ScrnScroll");
  const int last = scroll.maximum();
  ASSERT_GE(last, 3);
  Spin(w, "UpDown2", false);  // at screen 0 already
  EXPECT_EQ(s.p.CurScreen, 0);
  Spin(w, "UpDown2", true);
  Spin(w, "UpDown2", true);
  EXPECT_EQ(s.p.CurScreen, 2);
  EXPECT_EQ(scroll.value(), 2);
  EXPECT_EQ(Box(w, "Text1").text(), "2");
  EXPECT_EQ(Box(w, "Text2").text(), QString::number(LevelOf(s.p).ScreenLayout(2), 16).toUpper());
  const ShownPictures two = s.Shown();

  Type(w, "Text1", QString::number(last, 16).toLatin1().constData());
  EXPECT_EQ(s.p.CurScreen, last);
  Spin(w, "UpDown2", true);  // the last screen: no further
  EXPECT_EQ(s.p.CurScreen, last);
  Type(w, "Text1", QString::number(last + 1, 16).toLatin1().constData());
  EXPECT_EQ(s.p.CurScreen, last);
  EXPECT_EQ(Box(w, "Text1").text(), QString::number(last, 16).toUpper());
  EXPECT_TRUE(QToolTip::text().contains("outside the level's screens"))
      << QToolTip::text().toStdString();
  Type(w, "Text1", "2");
  test::HideToolTips();  // the refusal's, over the Enemy Editor
  PaintSession::ExpectSame(s.Shown(), two, "back on screen 2");
  EXPECT_EQ(s.Bytes(), s.opened);  // moving between screens is no edit
}

// The layout offset of cell (row, col) of layout.
FileOffset CellOffset(const GameLevel& level, int layout, int row, int col) {
  return OffsetOfPos(LayoutCellPosition(level, layout, row, col));
}

QPointF CellCentre(int row, int col) { return {32.0 * col + 16, 32.0 * row + 16}; }

// The centre of quarter q of structure s's square in the browser's page.
QPointF BrowserPoint(int s, int q = 0) {
  return {64.0 * (s % 8) + 32 * (q % 2) + 16, 64.0 * (s % 16 / 8) + 32 * (q / 2) + 16};
}

void ClickScrollArrow(QScrollBar& bar, bool down) {
  const QPoint at = bar.orientation() == Qt::Vertical
                        ? QPoint(bar.width() / 2, down ? bar.height() - 4 : 4)
                        : QPoint(down ? bar.width() - 4 : 4, bar.height() / 2);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
}

TEST(LayoutPaint, ADragPaintsEveryCellItEntersAsOneStepAndTheEnemyEditorShowsIt) {
  PaintSession s;
  SBDSpecial& w = s.Sbd();
  const GameLevel level = LevelOf(s.p);
  const int layout = level.ScreenLayout(0);  // the Enemy Editor's screen shows it
  auto& scroll = *w.findChild<QScrollBar*>("ScrnScroll");
  for (int k = 0; k < layout; ++k) ClickScrollArrow(scroll, true);
  ASSERT_EQ(scroll.value(), layout);
  const uint8_t structure = 0x05;
  PictureMouse(w.ObjBrowsePic()).Click(Qt::LeftButton, BrowserPoint(structure));
  ASSERT_EQ(s.p.CurStructure, structure);
  const ShownPictures before = s.TakeBefore();

  std::map<FileOffset, uint8_t> want;
  for (int col = 0; col < 8; ++col)
    if (level.LayoutStructures(static_cast<uint8_t>(layout))[8 * 6 + col] != structure)
      want[CellOffset(level, layout, 6, col)] = structure;
  ASSERT_FALSE(want.empty());
  {
    PictureMouse mouse(w.ScreenPic());
    mouse.Press(Qt::LeftButton, CellCentre(6, 0));
    for (int col = 1; col < 8; ++col)
      mouse.Move(CellCentre(6, col) + QPointF(3, 5), Qt::LeftButton);
    mouse.Move({300, 6 * 32 + 16}, Qt::LeftButton);  // beyond the layout: nothing
    mouse.Move({100, -5}, Qt::LeftButton);
    mouse.Release(Qt::LeftButton, {100, -5});
  }
  EXPECT_EQ(s.Changes(s.opened), want);
  EXPECT_EQ(s.UndoName(), LayoutStepName(layout));
  const ShownPictures after = s.Shown();
  for (const char* changed : {"SBDSpecial.ScreenPic", "EnemEd.ScreenPic"})
    EXPECT_FALSE(after.at(changed) == before.at(changed)) << changed;
  s.ExpectUndoAndRedo(w, before);
}

TEST(LayoutPaint, ARightPressPicksTheCellsStructureAndTheBrowserPagesToIt) {
  PaintSession s;
  SBDSpecial& w = s.Sbd();
  const GameLevel level = LevelOf(s.p);
  auto& pages = *w.findChild<QScrollBar*>("VScroll1");
  int row = -1, col = -1;
  for (int k = 0; k < 64 && row < 0; ++k)
    if (level.LayoutStructures(0)[k] >= 16) row = k / 8, col = k % 8;
  ASSERT_GE(row, 0) << "layout 0 uses structures 0..15 only";
  const int picked = level.LayoutStructures(0)[8 * row + col];
  PictureMouse(w.ScreenPic()).Click(Qt::RightButton, CellCentre(row, col));
  EXPECT_EQ(s.p.CurStructure, picked);
  EXPECT_EQ(pages.value(), picked / 16);
  EXPECT_EQ(s.Bytes(), s.opened);  // a pick is no edit
  // The frame lies on the picked structure's square, over the red lines.
  const QImage browser = s.Shown().at("SBDSpecial.ObjBrowsePic");
  const QPoint corner(64 * (picked % 8) + 2, 64 * (picked % 16 / 8) + 2);
  EXPECT_EQ(browser.pixel(corner + QPoint(30, 0)) & 0xFFFFFF, 0x00FFFFu);
  EXPECT_EQ(browser.pixel(corner + QPoint(64, 30)) & 0xFFFFFF, 0x00FFFFu);
}

TEST(StructureBrowser, PagesShowTheirStructuresAndCtrlWritesTheTsaBlockAltPicksIt) {
  PaintSession s;
  SBDSpecial& w = s.Sbd();
  const GameLevel level = LevelOf(s.p);
  auto& pages = *w.findChild<QScrollBar*>("VScroll1");
  EXPECT_EQ(pages.maximum(), 15);
  ClickScrollArrow(pages, true);
  EXPECT_EQ(pages.value(), 1);
  const QImage page1 = s.Shown().at("SBDSpecial.ObjBrowsePic");
  ClickScrollArrow(pages, false);
  EXPECT_FALSE(s.Shown().at("SBDSpecial.ObjBrowsePic") == page1);
  ClickScrollArrow(pages, true);

  // Block 21 selected in the TSA Table, then Ctrl + press on quarter 3 of structure 2A.
  PictureMouse(s.Tsa().Tsapic()).Click(Qt::LeftButton, {1 * 16 + 8, 2 * 16 + 8});
  ClickScrollArrow(pages, true);
  ASSERT_EQ(pages.value(), 2);
  const int structure = 0x2A;
  const FileOffset at = OffsetOfPos(StructureBlockPosition(level, structure, 3));
  ASSERT_NE(s.p.RomImage.Bytes()[static_cast<size_t>(at)], 0x21);
  PictureMouse(w.ObjBrowsePic()).Click(Qt::LeftButton, BrowserPoint(structure, 3));
  EXPECT_TRUE(s.Changes(s.opened).empty());  // a plain press selects
  EXPECT_EQ(s.p.CurStructure, structure);
  const ShownPictures before = s.TakeBefore();
  {
    PictureMouse mouse(w.ObjBrowsePic());
    mouse.HoldKeys(Qt::ControlModifier);
    mouse.Click(Qt::LeftButton, BrowserPoint(structure, 3) + QPointF(2, 2));
  }
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, 0x21}}));
  EXPECT_EQ(s.UndoName(), "Structure 2A Blocks");
  EXPECT_FALSE(s.Shown().at("SBDSpecial.ObjBrowsePic") == before.at("SBDSpecial.ObjBrowsePic"));
  s.ExpectUndoAndRedo(w, before);

  // Alt + press on quarter 0 of structure 2B: its block becomes the TSA Table's selection.
  const int block = level.StructureTable(256, "")[4 * 0x2B];
  {
    PictureMouse mouse(w.ObjBrowsePic());
    mouse.HoldKeys(Qt::AltModifier);
    mouse.Click(Qt::LeftButton, BrowserPoint(0x2B, 0) + QPointF(2, 2));
  }
  // The TSA Table shows it at once, as a press of its own would.
  const QImage tsa = s.Shown().at("TSATable.tsapic");
  const QPoint box(16 * (block % 16) + 2 + 8, 16 * (block / 16) + 2);
  EXPECT_EQ(tsa.pixel(box) & 0xFFFFFF, Grey);
  EXPECT_EQ(16 * s.p.TsaSelRow + s.p.TsaSelCol, block);
  EXPECT_EQ(s.p.CurStructure, structure);  // a pick leaves the current structure
}

// The centre of quarter q of block n in the TSA Table's grid.
QPointF QuarterPoint(int n, int q) {
  return {16.0 * (n % 16) + 8 * (q % 2) + 4, 16.0 * (n / 16) + 8 * (q / 2) + 4};
}

TEST(BlockTiles, ACtrlDragWritesTheMarkedTileIntoEveryQuarterItEntersAsOneStep) {
  PaintSession s;
  TSATable& w = s.Tsa();
  const GameLevel level = LevelOf(s.p);
  const uint8_t tile = 0x9A;
  PictureMouse(s.Tiles().Pic1()).Click(Qt::LeftButton, {16.0 * 10 + 8, 16.0 * 9 + 8});
  ASSERT_EQ(16 * s.p.TileSelRow + s.p.TileSelCol, tile);
  // Block 21 selected: the drag ends there again, so only the bytes differ.
  PictureMouse(w.Tsapic()).Click(Qt::LeftButton, QuarterPoint(0x21, 0));
  const ShownPictures before = s.TakeBefore();

  // Quarters 0 and 1 of block 21, quarter 2 of block 22, quarter 3 of block 21.
  const std::pair<int, int> path[] = {{0x21, 0}, {0x21, 1}, {0x22, 2}, {0x21, 3}};
  std::map<FileOffset, uint8_t> want;
  for (const auto& [n, q] : path)
    if (level.Byte(LevelEntry::BlockTiles, 256 * q + n) != tile)
      want[OffsetOfPos(BlockTilePosition(level, n, q))] = tile;
  ASSERT_FALSE(want.empty());
  {
    PictureMouse mouse(w.Tsapic());
    mouse.HoldKeys(Qt::ControlModifier);
    mouse.Press(Qt::LeftButton, QuarterPoint(0x21, 0));
    for (size_t k = 1; k < std::size(path); ++k)
      mouse.Move(QuarterPoint(path[k].first, path[k].second), Qt::LeftButton);
    mouse.Move({270, 36}, Qt::LeftButton);  // off the grid: nothing
    mouse.Release(Qt::LeftButton, {270, 36});
  }
  EXPECT_EQ(s.Changes(s.opened), want);
  EXPECT_EQ(s.UndoName(), "Block 21 Tiles");
  EXPECT_FALSE(s.Shown().at("TSATable.tsapic") == before.at("TSATable.tsapic"));
  s.ExpectUndoAndRedo(w, before);

  // A drag without Ctrl only selects; Alt + press picks a quarter's tile.
  const std::vector<uint8_t> edited = s.Bytes();
  {
    PictureMouse mouse(w.Tsapic());
    mouse.Press(Qt::LeftButton, QuarterPoint(0x40, 0));
    mouse.Move(QuarterPoint(0x41, 3), Qt::LeftButton);
    mouse.Release(Qt::LeftButton, QuarterPoint(0x41, 3));
  }
  EXPECT_EQ(s.Bytes(), edited);
  {
    PictureMouse mouse(w.Tsapic());
    mouse.HoldKeys(Qt::AltModifier);
    mouse.Click(Qt::LeftButton, QuarterPoint(0x30, 1));
  }
  EXPECT_EQ(16 * s.p.TileSelRow + s.p.TileSelCol, level.Byte(LevelEntry::BlockTiles, 256 + 0x30));
  EXPECT_EQ(s.Bytes(), edited);
}

}  // namespace
}  // namespace kstv
