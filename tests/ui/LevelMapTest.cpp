// SPDX-License-Identifier: GPL-3.0-or-later
// View → Level Map with real input on shown windows: what it flushes is the
// export's map at the scale that fits its height, CurScreen framed; a click
// makes a screen current as the Enemy Editor's scroll bar would; a paint in
// another window shows there at once and undo takes it back; a level that
// cannot be drawn whole says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/Blocks.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/RealInput.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/ShownSession.h"
#include "windows/EnemEd.h"
#include "windows/LevelMap.h"

namespace kstv {
namespace {

constexpr int Side = 256;  // a screen on the map, unscaled
const QRgb FrameColour = qRgb(0, 255, 255);

// The demo editor shown with the Enemy Editor and SBD Special open, and the
// Level Map opened by its keys.
struct MapSession : test::ShownSession {
  MapSession() : ShownSession({"EnemEd", "SBDSpecial"}) {
    test::PlaceApart({&main, main.ExistingWindow("EnemEd"), main.ExistingWindow("SBDSpecial")});
    main.activateWindow();
    test::RealKey(&main, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Map())) << "Ctrl+M opens the Level Map";
    test::Drain();
  }
  LevelMap* Map() { return static_cast<LevelMap*>(main.ExistingWindow("LevelMap")); }
  QScrollArea& Scroll() { return *Map()->findChild<QScrollArea*>("MapScroll"); }
  QWidget* View() { return Scroll().viewport(); }
  // The view as flushed, in device pixels: the rows the map covers.
  QImage ShownMap() {
    test::Drain();
    const QImage flushed = test::FlushedPixels(View());
    const int rows = static_cast<int>(Side * Map()->Scale() * View()->devicePixelRatioF());
    return flushed.copy(0, 0, flushed.width(), std::min(flushed.height(), rows));
  }
  // What the view should show of map: each pixel a square of the window's
  // scale, CurScreen's frame two pixels wide inside its edges.
  QImage Expected(const QImage& map, QSize device) {
    const int scale = Map()->Scale();
    const qreal ratio = View()->devicePixelRatioF();
    const int left = Scroll().horizontalScrollBar()->value();
    const QRect frame(Side * scale * p.CurScreen, 0, Side * scale, Side * scale);
    QImage want(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y)
      for (int x = 0; x < device.width(); ++x) {
        const QPoint at(left + static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        const bool edge = frame.contains(at) && !frame.adjusted(2, 2, -2, -2).contains(at);
        want.setPixel(x, y, edge ? FrameColour : map.pixel(at.x() / scale, at.y() / scale));
      }
    return want;
  }
};

// The map kestrova-export draws of the demo, unedited.
QImage ExportedMap() {
  const test::ExportFolder folder;
  const test::ExportRun run = folder.Run({"map", folder.File("map.png").string()});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return QImage(QString::fromStdString(folder.File("map.png").string()));
}

// Pixels in which a and b differ (all of the larger when their sizes do).
int CountDifferent(const QImage& a, const QImage& b) {
  const std::optional<test::PixelDifference> difference = test::FirstDifference(a, b);
  return difference ? difference->Count : 0;
}

TEST(LevelMap, FlushesTheExportsMapAtTheScaleThatFitsItsHeightCurScreenFramed) {
  MapSession s;
  const QImage exported = ExportedMap();
  const int screens = static_cast<int>(LevelOf(s.p).Value(LevelEntry::LastScreen)) + 1;
  ASSERT_EQ(exported.size(), QSize(Side * screens, Side));
  EXPECT_EQ(CountDifferent(s.Map()->Map(), exported), 0);
  struct Case {
    int ViewHeight;
    int Scale;
  };
  for (const Case c : {Case{Side, 1}, Case{2 * Side + 40, 2}, Case{3 * Side, 3}}) {
    SCOPED_TRACE(c.ViewHeight);
    s.Map()->resize(s.Map()->width(), s.Map()->height() + c.ViewHeight - s.View()->height());
    test::Drain();
    ASSERT_EQ(s.View()->height(), c.ViewHeight);
    EXPECT_EQ(s.Map()->Scale(), c.Scale);
    const QImage shown = s.ShownMap();
    EXPECT_EQ(CountDifferent(shown, s.Expected(exported, shown.size())), 0);
  }
}

TEST(LevelMap, AClickMakesAScreenCurrentAsTheEnemyEditorsScrollBarWould) {
  MapSession s;
  auto& enemies = *static_cast<EnemEd*>(s.main.ExistingWindow("EnemEd"));
  // The Enemy Editor's outline of its enemy off, to compare its screen.
  test::RealKey(s.Map(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_FALSE(s.main.OverlaysShown());
  const QImage before = s.ShownMap();
  const std::vector<uint8_t> bytes(s.p.RomImage.Bytes().begin(), s.p.RomImage.Bytes().end());
  test::RealClick(&s.Map()->MapPicture(), {2 * Side + 100, 100});
  test::Drain();
  EXPECT_EQ(s.p.CurScreen, 2);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), s.p.RomImage.Bytes().begin()));
  EXPECT_EQ(s.p.RomImage.History().UndoStep(), nullptr) << "a click is no step";
  EXPECT_EQ(enemies.findChild<QScrollBar*>("ScrnScroll")->value(), 2);
  EXPECT_EQ(enemies.findChild<QLineEdit*>("Text1")->text(), "2");
  EXPECT_EQ(s.Map()->Framed(), 2);
  // The Enemy Editor shows the screen the map shows there.
  const QImage flushed = test::FlushedPixels(&enemies.ScreenPic());
  const int r = static_cast<int>(enemies.devicePixelRatioF());
  QImage screen(Side, Side, QImage::Format_RGB32);  // inside its border, a pixel per pixel
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) screen.setPixel(x, y, flushed.pixel(r * (x + 2), r * (y + 2)));
  EXPECT_EQ(CountDifferent(screen, s.Map()->Map().copy(2 * Side, 0, Side, Side)), 0);
  // Only the frame moved: screen 0's edges are the map's again, screen 2's framed.
  const QImage after = s.ShownMap();
  EXPECT_EQ(CountDifferent(after, s.Expected(s.Map()->Map(), after.size())), 0);
  EXPECT_NE(CountDifferent(after, before), 0);
  // The pointer over a screen: the status line names it, its layout and section.
  test::RealMove(&s.Map()->MapPicture(), {Side + 10, 10});
  const QString layout = QString::number(LevelOf(s.p).ScreenLayout(1), 16).toUpper();
  EXPECT_TRUE(s.Map()->Status().startsWith("Screen 1, layout " + layout + ", section "))
      << s.Map()->Status().toStdString();
  // The wheel goes along the strip: a notch down, three eighths of a screen on.
  QScrollBar& bar = *s.Scroll().horizontalScrollBar();
  const int from = bar.value();
  const QPointF middle(s.View()->width() / 2.0, s.View()->height() / 2.0);
  QWheelEvent wheel(middle, s.View()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(s.View(), &wheel);
  EXPECT_EQ(bar.value(), from + 3 * Side / 8);
  // The last screen, scrolled to.
  bar.setValue(bar.maximum());
  test::Drain();
  const int screens = s.Map()->Map().width() / Side;
  test::RealClick(&s.Map()->MapPicture(), {Side * screens - 10, 10});
  EXPECT_EQ(s.p.CurScreen, screens - 1);
  EXPECT_EQ(enemies.findChild<QScrollBar*>("ScrnScroll")->value(), screens - 1);
  // The keys: the screen before, after (none past the last), the first, the last.
  struct Case {
    Qt::Key Key;
    int Screen;
  };
  for (const Case c : {Case{Qt::Key_Left, screens - 2}, Case{Qt::Key_Right, screens - 1},
                       Case{Qt::Key_Right, screens - 1}, Case{Qt::Key_Home, 0},
                       Case{Qt::Key_Left, 0}, Case{Qt::Key_End, screens - 1}}) {
    test::RealKey(s.Map(), c.Key);
    EXPECT_EQ(s.p.CurScreen, c.Screen) << c.Key;
    EXPECT_EQ(s.Map()->Framed(), c.Screen);
  }
  EXPECT_EQ(CountDifferent(s.ShownMap(), s.Expected(s.Map()->Map(), s.ShownMap().size())), 0)
      << "the last screen scrolled into view, framed";
}

TEST(LevelMap, APaintInSbdSpecialShowsAtOnceAndUndoTakesItBack) {
  MapSession s;
  // Screen 0's layout on SBD Special, a structure painted over its top left cell.
  const GameLevel level = LevelOf(s.p);
  QWidget& sbd = *s.main.ExistingWindow("SBDSpecial");
  sbd.findChild<QScrollBar*>("ScrnScroll")->setValue(level.ScreenLayout(0));
  const uint8_t layout = level.ScreenLayout(0);
  s.p.CurStructure =
      (level.Byte(LevelEntry::Layouts, int64_t{LayoutSide} * LayoutSide * layout) + 1) % 256;
  const QImage before = s.ShownMap();
  const QImage mapBefore = s.Map()->Map();
  auto* picture = sbd.findChild<platform::PictureBox*>("ScreenPic");
  test::RealClick(picture, {2 + 10, 2 + 10});
  const QImage painted = s.ShownMap();
  const int r = static_cast<int>(s.View()->devicePixelRatioF());
  const QRect cell(0, 0, 32 * r, 32 * r), below(0, 32 * r, 2 * Side * r, (Side - 32) * r);
  EXPECT_GT(CountDifferent(painted.copy(cell), before.copy(cell)), 0);
  EXPECT_EQ(CountDifferent(painted.copy(below), before.copy(below)), 0)
      << "only the painted cell changed";
  // What a map opened now draws.
  const QImage drawn = s.Map()->Map();
  s.Map()->Update();
  EXPECT_EQ(s.Map()->Map(), drawn);
  test::RealKey(s.Map(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.Map()->Map(), mapBefore);
  EXPECT_EQ(CountDifferent(s.ShownMap(), before), 0);
}

TEST(LevelMap, FollowsTheLevelAndSaysWhatItCannotDraw) {
  MapSession s;
  test::RealKey(s.Map(), Qt::Key_2, Qt::ControlModifier);
  test::Drain();
  ASSERT_NE(s.Map(), nullptr);
  EXPECT_TRUE(s.Map()->isVisible()) << "opened again on the new level";
  EXPECT_EQ(s.p.Level.CurLevel, 1);
  EXPECT_EQ(s.Map()->Map().width(),
            Side * (static_cast<int>(LevelOf(s.p).Value(LevelEntry::LastScreen)) + 1));
  EXPECT_TRUE(s.editor.Failures.empty());

  // The sprite palettes of every section outside the image: the screens
  // drawn without their enemies, the status line naming the table.
  auto& entry =
      s.p.Level.LevelPtr[1][static_cast<size_t>(EntryNumber(LevelEntry::SectionSpritePalettes))];
  const QImage whole = s.Map()->Map();
  entry = 0x7FFFFFF0;
  s.Map()->Update();
  EXPECT_TRUE(s.Map()->Status().startsWith("Screen 0 is not drawn whole: "))
      << s.Map()->Status().toStdString();
  EXPECT_TRUE(s.Map()->Status().contains("sprite palettes")) << s.Map()->Status().toStdString();
  EXPECT_EQ(s.Map()->Map().size(), whole.size());
  EXPECT_TRUE(s.editor.Failures.empty()) << "said on the map, not as a failure box";
}

}  // namespace
}  // namespace kstv
