// SPDX-License-Identifier: GPL-3.0-or-later
// Palette colours and copy and paste with real events on shown windows. Ctrl +
// press on a swatch picks it, a press on the Palette Chart writes the colour
// as one step, every open window shows it at once, and the export tool's
// views of the edited image show it too. Ctrl+C and Ctrl+V copy a window's
// record and paste it onto its selection as one step. Undo and redo give back
// what every window had flushed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/Clip.h"
#include "game/PaletteColours.h"
#include "game/Program.h"
#include "game/ScreenUpdate.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/ShownSession.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/PalChart.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"

namespace kstv {
namespace {

using test::ShownPictures;

struct ColourSession : test::ShownSession {
  ColourSession() : ShownSession({"TileTable", "TSATable", "SBDSpecial", "EnemEd", "PalChart"}) {}

  void CtrlClick(platform::PictureBox& picture, QPointF at) {
    test::PictureMouse mouse(picture);
    mouse.HoldKeys(Qt::ControlModifier);
    mouse.Click(Qt::LeftButton, at);
  }
  // The chart's square of colour c: column 4 (c / 8 mod 2) + c / 16, row c mod 8.
  void ChartClick(int c) {
    const int col = 4 * ((c / 8) % 2) + c / 16, row = c % 8;
    test::PictureMouse(main.PalChartWnd().PalChartPic())
        .Click(Qt::LeftButton, {16.0 * col + 8, 16.0 * row + 8});
  }
  // Undo (in the TSA Table) gives back the bytes was and the pictures of
  // before; redo those of now.
  void ExpectUndoAndRedo(const std::vector<uint8_t>& was, const ShownPictures& before) {
    ShownSession::ExpectUndoAndRedo(*main.ExistingWindow("TSATable"), was, before);
  }
};

TEST(PaletteColour, ACtrlPressPicksASwatchAndTheChartWritesTheSharedBackgroundSeenEverywhere) {
  ColourSession s;
  const GameLevel level = LevelOf(s.p);
  const RomPos set = level.PaletteSetPosition();
  const uint8_t attribute =
      level.Byte(LevelEntry::BlockAttributes, 16 * s.p.TsaSelRow + s.p.TsaSelCol);
  const std::vector<uint8_t> opened = s.Bytes();
  const ShownPictures before = s.Shown();

  // Entry 4: colour 0 of palette 1, the set's byte 0.
  s.CtrlClick(s.main.TSATableWnd().PalPic(), {8, 16 + 8});
  ASSERT_TRUE(s.p.Picked.has_value());
  EXPECT_EQ(*s.p.Picked, (PickedColour{false, 4}));
  EXPECT_TRUE(s.Changes(opened).empty()) << "a pick writes nothing, the block keeps its palette";
  EXPECT_EQ(level.Byte(LevelEntry::BlockAttributes, 16 * s.p.TsaSelRow + s.p.TsaSelCol), attribute);
  const ShownPictures picked = s.Shown();
  EXPECT_FALSE(picked.at("TSATable.PalPic") == before.at("TSATable.PalPic")) << "the frame";

  const uint8_t colour = opened[OffsetOfPos(set)] == 0x21 ? 0x16 : 0x21;
  s.ChartClick(colour);
  EXPECT_EQ(s.Changes(opened), (std::map<FileOffset, uint8_t>{{OffsetOfPos(set), colour}}));
  EXPECT_EQ(s.UndoName(), "Palette Colour 4");
  const ShownPictures after = s.Shown();
  for (const char* name : {"TileTable.pic1", "TSATable.tsapic", "TSATable.PalPic",
                           "SBDSpecial.ScreenPic", "SBDSpecial.ObjBrowsePic", "EnemEd.ScreenPic"})
    EXPECT_FALSE(after.at(name) == picked.at(name)) << name << " shows the old colour";
  // The shared colour is the same in every window: the Tile Table's first pixel
  // of a background tile turned the new colour.
  const QRgb shown = after.at("TSATable.PalPic").pixel(2 + 3, 2 + 16 + 3);
  EXPECT_EQ(shown & 0xFFFFFF, s.p.Colours.NesColor[colour] & 0xFFFFFF);

  s.ExpectUndoAndRedo(opened, picked);
}

TEST(PaletteColour, TheEnemyEditorsSwatchesWriteTheSectionsSpritePalettes) {
  ColourSession s;
  const std::vector<uint8_t> opened = s.Bytes();
  platform::PictureBox& pal = s.main.EnemEdWnd().PalPic();
  s.CtrlClick(pal, {32 * 4 + 10, 10});  // colour 0 of a palette: no entry to pick
  EXPECT_FALSE(s.p.Picked.has_value());
  s.CtrlClick(s.main.TSATableWnd().PalPic(), {16 * 2 + 8, 8});
  const ShownPictures tsaFramed = s.Shown();
  s.CtrlClick(pal, {32 * 6 + 10, 10});
  EXPECT_EQ(*s.p.Picked, (PickedColour{true, 6}));
  const ShownPictures before = s.Shown();
  EXPECT_FALSE(before.at("TSATable.PalPic") == tsaFramed.at("TSATable.PalPic"))
      << "one frame at a time";

  const int g = ReadSectionGraphics(s.p).GraphicsSet;
  const FileOffset at =
      OffsetOfPos(LevelOf(s.p).Position(LevelEntry::SectionSpritePalettes, 8 * g + 6));
  const uint8_t colour = opened[at] == 0x2A ? 0x1A : 0x2A;
  s.ChartClick(colour);
  EXPECT_EQ(s.Changes(opened), (std::map<FileOffset, uint8_t>{{at, colour}}));
  EXPECT_EQ(s.UndoName(), "Sprite Colour 6");
  const ShownPictures after = s.Shown();
  EXPECT_FALSE(after.at("EnemEd.PalPic") == before.at("EnemEd.PalPic"));
  EXPECT_EQ(after.at("EnemEd.PalPic").pixel(2 + 32 * 6 + 5, 2 + 5) & 0xFFFFFF,
            s.p.Colours.NesColor[colour] & 0xFFFFFF);
  s.ExpectUndoAndRedo(opened, before);
}

TEST(PaletteColour, TheExportToolsViewsOfTheEditedImageShowTheColour) {
  const test::ExportFolder folder;
  const auto events = folder.File("events.txt");
  std::ofstream(events) << "open TSATable\ndown TSATable.PalPic 1 4 20 c\nopen PalChart\n"
                           "down PalChart.PalChartPic 1 40 40\n";
  const auto edited = folder.File("edited.nes");
  ASSERT_EQ(folder.Run({"--events", events.string(), "image", edited.string()}).ExitCode, 0);
  struct View {
    const char* Name;
    const char* Shown;  // the picture the session's windows show it on
  };
  const View views[] = {{"tile-table", "TileTable.pic1"},
                        {"tsa-blocks", "TSATable.tsapic"},
                        {"sbd-screen:0", "SBDSpecial.ScreenPic"},
                        {"enemy-screen:0", "EnemEd.ScreenPic"}};
  for (const View& v : views) {
    const auto was = folder.Run({"view", v.Name, "-"});
    const auto now = test::RunExport({"--image", edited.string(), "view", v.Name, "-"});
    const std::string open =
        std::string("open ") + std::string(v.Shown).substr(0, std::string(v.Shown).find('.'));
    std::ofstream(events, std::ios::app) << open << "\n";
    const auto shown = folder.Run({"--events", events.string(), "show", v.Shown, "-"});
    ASSERT_EQ(was.ExitCode, 0) << was.Err;
    ASSERT_EQ(now.ExitCode, 0) << now.Err;
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    EXPECT_NE(now.Out, was.Out) << v.Name;
    EXPECT_EQ(now.Out, shown.Out) << v.Name
                                  << ": the view of the edited image is what the session showed";
  }
}

// The bytes of the record at place now.
std::vector<uint8_t> RecordBytes(ColourSession& s, const ClipPlace& place) {
  return CopyRecord(LevelOf(s.p), place).Bytes;
}

// What a paste of `from` onto `to` must change: to's bytes that differ.
std::map<FileOffset, uint8_t> PasteChanges(ColourSession& s, const ClipPlace& from,
                                           const ClipPlace& to) {
  const std::vector<uint8_t> bytes = RecordBytes(s, from);
  const std::vector<RomPos> at = ClipPositions(LevelOf(s.p), to);
  std::map<FileOffset, uint8_t> changes;
  for (size_t k = 0; k < at.size(); ++k)
    if (s.p.RomImage.At(at[k], "test") != bytes[k]) changes[OffsetOfPos(at[k])] = bytes[k];
  return changes;
}

// Ctrl + key in window w, made the active window first as the user's click would.
void Keys(QWidget& w, Qt::Key key) {
  if (QApplication::activeWindow() != &w) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  QTest::keyClick(&w, key, Qt::ControlModifier);
}

TEST(CopyPaste, TheTsaTablesBlockOntoTheSelectedBlockAsOneStepWithItsText) {
  ColourSession s;
  TSATable& w = s.main.TSATableWnd();
  auto block = [&](int n) {
    test::PictureMouse(w.Tsapic())
        .Click(Qt::LeftButton, {16.0 * (n % 16) + 4, 16.0 * (n / 16) + 4});
  };
  block(0x21);
  Keys(w, Qt::Key_C);
  const std::vector<uint8_t> b = RecordBytes(s, {ClipKind::Block, 0x21});
  char text[64];
  std::snprintf(text, sizeof text, "block 21: tiles %02X %02X %02X %02X, attribute %02X", b[0],
                b[1], b[2], b[3], b[4]);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
  block(0x22);
  const std::map<FileOffset, uint8_t> want =
      PasteChanges(s, {ClipKind::Block, 0x21}, {ClipKind::Block, 0x22});
  ASSERT_FALSE(want.empty());
  const std::vector<uint8_t> was = s.Bytes();
  const ShownPictures before = s.Shown();
  Keys(w, Qt::Key_V);
  EXPECT_EQ(s.Changes(was), want);
  EXPECT_EQ(s.UndoName(), "Paste Block 22");
  EXPECT_FALSE(s.Shown().at("TSATable.tsapic") == before.at("TSATable.tsapic"));
  s.ExpectUndoAndRedo(was, before);
}

TEST(CopyPaste, SbdSpecialsStructureAndWithTheScreenFocusedItsLayout) {
  ColourSession s;
  SBDSpecial& w = s.main.SBDSpecialWnd();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto current = [&](int k) {
    test::PictureMouse(w.ObjBrowsePic()).Click(Qt::LeftButton, {64.0 * k + 10, 10});
  };
  current(3);
  Keys(w, Qt::Key_C);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("structure 03: blocks "));
  current(5);
  std::vector<uint8_t> was = s.Bytes();
  std::map<FileOffset, uint8_t> want =
      PasteChanges(s, {ClipKind::Structure, 3}, {ClipKind::Structure, 5});
  ASSERT_FALSE(want.empty());
  Keys(w, Qt::Key_V);
  EXPECT_EQ(s.Changes(was), want);
  EXPECT_EQ(s.UndoName(), "Paste Structure 05");

  // A right press on the layout picks a structure and focuses the screen: its layout is copied.
  test::PictureMouse(w.ScreenPic()).Click(Qt::RightButton, {10, 10});
  Keys(w, Qt::Key_C);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("layout 00: structures "));
  w.findChild<QScrollBar*>("ScrnScroll")->setValue(1);
  was = s.Bytes();
  want = PasteChanges(s, {ClipKind::Layout, 0}, {ClipKind::Layout, 1});
  ASSERT_FALSE(want.empty());
  const ShownPictures before = s.Shown();
  Keys(w, Qt::Key_V);
  EXPECT_EQ(s.Changes(was), want);
  EXPECT_EQ(s.UndoName(), "Paste Layout 01");
  EXPECT_EQ(RecordBytes(s, {ClipKind::Layout, 1}), RecordBytes(s, {ClipKind::Layout, 0}));
  s.ExpectUndoAndRedo(was, before);
  current(3);  // the browser focused again: its structure is copied
  Keys(w, Qt::Key_C);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("structure 03: blocks "));
}

TEST(CopyPaste, TheEnemyEditorsSelectedEnemyAndAClipOfAnotherKindPastesNothing) {
  ColourSession s;
  EnemEd& w = s.main.EnemEdWnd();
  auto& list = *w.findChild<QListWidget*>("List1");
  ASSERT_GE(list.count(), 2);
  auto row = [&](int r) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(r)).center());
  };
  row(0);
  const int first = s.p.CurEnemy;
  Keys(w, Qt::Key_C);
  const std::vector<uint8_t> e = RecordBytes(s, {ClipKind::Enemy, first});
  char text[64];
  std::snprintf(text, sizeof text, "enemy %d: type %02X, X %02X, Y %02X", first, e[0], e[1], e[2]);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
  row(1);
  const int second = s.p.CurEnemy;
  const std::vector<uint8_t> was = s.Bytes();
  const std::map<FileOffset, uint8_t> want =
      PasteChanges(s, {ClipKind::Enemy, first}, {ClipKind::Enemy, second});
  ASSERT_FALSE(want.empty());
  const ShownPictures before = s.Shown();
  Keys(w, Qt::Key_V);
  EXPECT_EQ(s.Changes(was), want);
  EXPECT_EQ(s.UndoName(), "Paste Enemy " + std::to_string(second));
  s.ExpectUndoAndRedo(was, before);

  // The TSA Table's block is no enemy: nothing is written.
  Keys(s.main.TSATableWnd(), Qt::Key_C);
  const std::vector<uint8_t> now = s.Bytes();
  Keys(w, Qt::Key_V);
  EXPECT_EQ(s.Bytes(), now);
  QGuiApplication::clipboard()->setText("block 21: tiles 89 8A 8B 8C, attribute 10");  // text alone
  Keys(s.main.TSATableWnd(), Qt::Key_V);
  EXPECT_EQ(s.Bytes(), now);
}

}  // namespace
}  // namespace kstv
