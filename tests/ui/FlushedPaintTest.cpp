// SPDX-License-Identifier: GPL-3.0-or-later
// What the shown windows flush after real input, against the same window
// closed and opened again on the same state.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <ostream>
#include <vector>

#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "shell/ViewMenu.h"
#include "tests/uisupport/RealInput.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

using test::Drain;
using test::FlushedPixels;

platform::PictureBox* Pic(QWidget& window, const char* name) {
  return window.findChild<platform::PictureBox*>(name);
}

// The centre of inside pixel cell (col, row) of a picture, cells of size pixels.
QPoint Cell(int col, int row, int size) {
  return {PictureBorder + col * size + size / 2, PictureBorder + row * size + size / 2};
}

struct ShownEditor : test::DemoEditor {
  ShownEditor() {
    Main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    test::Activate(Main.get());
  }
  template <class W>
  W& Open(W& (KSTV_Main::*window)(), void (KSTV_Main::*click)()) {
    (Main.get()->*click)();
    W& w = (Main.get()->*window)();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    test::Activate(&w);
    Drain();
    return w;
  }
  void OverlaysOff() {
    test::RealKey(Main.get(), Qt::Key_G, Qt::ControlModifier);
    Drain();
    EXPECT_FALSE(Main->OverlaysShown());
  }
  // The pointer off every picture (the hover outline gone), then what w flushed.
  QImage Flushed(QWidget& w) {
    test::RealMove(&w, QPoint(w.width() - 2, w.height() - 2));
    Drain();
    return FlushedPixels(&w);
  }
};

void ExpectSame(const QImage& got, const QImage& want, const QString& what) {
  EXPECT_EQ(test::Differences(got, want), "") << what.toStdString();
}

class TsaAfterClicks : public testing::TestWithParam<bool> {};

TEST_P(TsaAfterClicks, ShowsWhatTheWindowOpenedAgainShows) {
  ShownEditor editor;
  if (!GetParam()) editor.OverlaysOff();
  TSATable& w = editor.Open(&KSTV_Main::TSATableWnd, &KSTV_Main::View_TSAT_Click);
  platform::PictureBox* blocks = Pic(w, "tsapic");
  platform::PictureBox* pal = Pic(w, "PalPic");
  test::RealClick(blocks, Cell(1, 2, 16));  // block 21
  Drain();
  test::RealClick(blocks, Cell(2, 2, 16));  // block 22
  Drain();
  test::RealClick(pal, Cell(0, 3, 16));  // its palette 3
  Drain();
  const QImage shown = editor.Flushed(w);
  ExpectSame(shown, test::PaintedWhole(&w), "TSA Table painted whole");
  w.close();
  Drain();
  TSATable& again = editor.Open(&KSTV_Main::TSATableWnd, &KSTV_Main::View_TSAT_Click);
  ExpectSame(shown, editor.Flushed(again), "TSA Table");
}

INSTANTIATE_TEST_SUITE_P(Overlays, TsaAfterClicks, testing::Bool());

// The Enemy Editor after real scrolls (the scroll bar's right arrow) and a
// typed X, with the overlays on and off: the screen, its enemies and the
// sprite tiles of the section scrolled to.
struct EnemyCase {
  bool Overlays;
  int Screens;  // right-arrow clicks
  bool TypeX;   // X = C0 typed for the first enemy and entered
};

void PrintTo(const EnemyCase& c, std::ostream* os) {
  *os << "overlays " << (c.Overlays ? "on" : "off") << ", " << c.Screens << " screens right"
      << (c.TypeX ? ", X typed" : "");
}

constexpr const char* PictureNames[] = {"ScreenPic", "TilePic", "PalPic"};

class EnemyAfterInput : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyAfterInput, ShowsWhatTheWindowOpenedAgainShows) {
  const EnemyCase c = GetParam();
  ShownEditor editor;
  if (!c.Overlays) editor.OverlaysOff();
  EnemEd& w = editor.Open(&KSTV_Main::EnemEdWnd, &KSTV_Main::View_EnemEd_Click);
  QWidget* scroll = w.findChild<QWidget*>("ScrnScroll");
  for (int i = 0; i < c.Screens; ++i) {
    test::RealClick(scroll, QPoint(scroll->width() - 6, scroll->height() / 2));
    Drain();
  }
  ASSERT_EQ(editor.Prog().CurScreen, c.Screens);
  if (c.TypeX) {
    QWidget* x = w.findChild<QWidget*>("XTB");
    test::RealClick(x, QPoint(x->width() / 2, x->height() / 2));
    Drain();
    test::RealKey(x, Qt::Key_A, Qt::ControlModifier);
    for (Qt::Key key : {Qt::Key_C, Qt::Key_0, Qt::Key_Return}) test::RealKey(x, key);
    Drain();
  }
  std::vector<QImage> shown;
  editor.Flushed(w);
  for (const char* name : PictureNames) shown.push_back(FlushedPixels(Pic(w, name)));
  w.close();
  Drain();
  EnemEd& again = editor.Open(&KSTV_Main::EnemEdWnd, &KSTV_Main::View_EnemEd_Click);
  editor.Flushed(again);
  for (size_t i = 0; i < shown.size(); ++i)
    ExpectSame(shown[i], FlushedPixels(Pic(again, PictureNames[i])),
               QString("Enemy Editor ") + PictureNames[i]);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyAfterInput,
                         testing::Values(EnemyCase{true, 1, false}, EnemyCase{false, 1, false},
                                         EnemyCase{false, 0, true}, EnemyCase{true, 0, true},
                                         EnemyCase{true, 7, false}, EnemyCase{false, 7, true}));

// The palette animation's ticks reach the shown windows: what each flushes
// changes, and is what a full paint of its pictures shows.
TEST(AnimatedWindows, FlushEveryTick) {
  ShownEditor editor;
  std::vector<QWidget*> windows = {
      &editor.Open(&KSTV_Main::TSATableWnd, &KSTV_Main::View_TSAT_Click),
      &editor.Open(&KSTV_Main::TileTableWnd, &KSTV_Main::View_TT_Click),
      &editor.Open(&KSTV_Main::EnemEdWnd, &KSTV_Main::View_EnemEd_Click)};
  windows.push_back(editor.Main.get());
  test::PlaceApart(windows);
  windows.pop_back();
  // On a display, a screen's pixels exist only on the screen: at scale 2 a
  // small one has no room for every window. (Offscreen grabs the window.)
  if (QGuiApplication::platformName() == "xcb")
    std::erase_if(windows,
                  [](QWidget* w) { return !w->screen()->geometry().contains(w->frameGeometry()); });
  ASSERT_FALSE(windows.empty());
  std::vector<QImage> first;
  for (QWidget* w : windows) first.push_back(editor.Flushed(*w));
  std::vector<int> changed(windows.size(), 0);
  for (int tick = 0; tick < 40; ++tick) {
    editor.Main->PalAnimT_Timer();
    Drain();
    for (size_t i = 0; i < windows.size(); ++i) {
      const QImage shown = FlushedPixels(windows[i]);
      for (auto* picture : windows[i]->findChildren<platform::PictureBox*>()) {
        ASSERT_EQ(test::Differences(FlushedPixels(picture), test::PaintedWhole(picture)), "")
            << "tick " << tick << ", " << windows[i]->objectName().toStdString() << " "
            << picture->objectName().toStdString();
      }
      if (const auto d = test::FirstDifference(shown, first[i]))
        changed[i] = std::max(changed[i], d->Count);
    }
  }
  for (size_t i = 0; i < windows.size(); ++i)
    EXPECT_GT(changed[i], 0) << windows[i]->objectName().toStdString() << " never changed";
}

}  // namespace
}  // namespace kstv
