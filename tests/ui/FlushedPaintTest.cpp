// What the shown windows flush after real input, against the same window
// closed and opened again on the same state.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "shell/ViewMenu.h"
#include "tests/uisupport/RealInput.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/TSATable.h"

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
  }
  template <class W>
  W& Open(W& (KSTV_Main::*window)(), void (KSTV_Main::*click)()) {
    (Main.get()->*click)();
    W& w = (Main.get()->*window)();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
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
  const test::PixelDiff diff = test::ComparePixels(got, want);
  EXPECT_EQ(diff.Count, 0) << diff.Describe(what).toStdString();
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
  ExpectSame(shown, test::FullPaint(&w), "TSA Table painted whole");
  w.close();
  Drain();
  TSATable& again = editor.Open(&KSTV_Main::TSATableWnd, &KSTV_Main::View_TSAT_Click);
  ExpectSame(shown, editor.Flushed(again), "TSA Table");
}

INSTANTIATE_TEST_SUITE_P(Overlays, TsaAfterClicks, testing::Bool());

}  // namespace
}  // namespace kstv
