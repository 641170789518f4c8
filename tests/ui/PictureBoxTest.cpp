// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <vector>

#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "platform/RepaintCheck.h"
#include "render/KVR_Render.h"
#include "tests/uisupport/PaintLog.h"

namespace kstv::platform {
namespace {

// A picture 1080 x 915 twips: outer 72 x 61 pixels, inside 68 x 57.
constexpr PictureDesign Design{1080, 915};

struct MouseCall {
  int button, shift;
  double x, y;
  bool operator==(const MouseCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MouseCall& c) {
  return out << "(" << c.button << ", " << c.shift << ", " << c.x << ", " << c.y << ")";
}

// A surface for the picture with colour entry i = i * 0x010203 and pixels set
// by hand, no game image needed.
Surface SurfaceFor(const Picture& picture) {
  Surface s;
  BitmapInfoHeader& h = s.Info.bmiHeader;
  h.biSize = 40;
  h.biWidth = picture.OuterWidthTwips();
  h.biHeight = -picture.InsideHeight();
  h.biPlanes = 1;
  h.biBitCount = 8;
  s.Pixels.assign(static_cast<size_t>(2 * (h.biWidth - 1) * (-h.biHeight - 1)), 0);
  for (uint32_t i = 0; i < 256; ++i) s.SetColour(static_cast<int>(i), i * 0x010203);
  return s;
}

TEST(PictureBox, ShowsTheBlittedSurfaceInsideASunkenBorder) {
  PictureBox box(Design);
  ASSERT_EQ(box.size(), QSize(72, 61));
  ASSERT_EQ(box.InsideWidth(), 68);
  ASSERT_EQ(box.InsideHeight(), 57);
  Surface s = SurfaceFor(box);
  SurfFill(s, 0, 0, 67, 56, 5);
  SurfHLine(s, 0, 67, 0, 40);   // top row
  SurfVLine(s, 67, 0, 56, 41);  // right column
  SurfFill(s, 10, 20, 12, 21, 42);
  box.show();
  EXPECT_EQ(SurfBlit(box, s), 57);

  const QImage shot = box.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(72, 61));
  auto inside = [&](int x, int y) { return shot.pixel(x + 2, y + 2) & 0xFFFFFF; };
  EXPECT_EQ(inside(0, 0), 40 * 0x010203u);
  EXPECT_EQ(inside(67, 30), 41 * 0x010203u);
  EXPECT_EQ(inside(11, 21), 42 * 0x010203u);
  EXPECT_EQ(inside(13, 21), 5 * 0x010203u);
  EXPECT_EQ(inside(0, 56), 5 * 0x010203u);

  struct Border {
    int x, y;
    QRgb rgb;
    const char* where;
  };
  const Border border[] = {
      {0, 0, 0x808080, "outer top-left"},       {30, 0, 0x808080, "outer top"},
      {0, 30, 0x808080, "outer left"},          {1, 1, 0x000000, "inner top-left"},
      {30, 1, 0x000000, "inner top"},           {71, 60, 0xFFFFFF, "outer bottom-right"},
      {30, 60, 0xFFFFFF, "outer bottom"},       {71, 30, 0xFFFFFF, "outer right"},
      {70, 59, 0xC0C0C0, "inner bottom-right"}, {30, 59, 0xC0C0C0, "inner bottom"},
  };
  for (const Border& b : border) EXPECT_EQ(shot.pixel(b.x, b.y) & 0xFFFFFF, b.rgb) << b.where;
}

TEST(PictureBox, ReportsButtonsShiftKeysAndInsideCoordinates) {
  PictureBox box(Design);
  std::vector<MouseCall> downs, moves;
  box.OnMouseDown = [&](int b, int s, double x, double y) { downs.push_back({b, s, x, y}); };
  box.OnMouseMove = [&](int b, int s, double x, double y) { moves.push_back({b, s, x, y}); };
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ASSERT_TRUE(box.hasMouseTracking());

  QTest::mousePress(&box, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 7));
  QTest::mouseMove(&box, QPoint(20, 9));  // left held
  QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(20, 9));
  QTest::mouseMove(&box, QPoint(100, -30));  // left and right, outside
  QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(100, -30));
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, -30));
  QTest::mousePress(&box, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, QPoint(2, 2));
  QTest::mouseRelease(&box, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
  // A move with no button held, with fractional coordinates.
  QMouseEvent free(QEvent::MouseMove, QPointF(5.5, 3.25), box.mapToGlobal(QPointF(5.5, 3.25)),
                   Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
  QApplication::sendEvent(&box, &free);

  const std::vector<MouseCall> wantDowns = {{1, 1, 10, 5}, {2, 0, 18, 7}, {4, 6, 0, 0}};
  const std::vector<MouseCall> wantMoves = {{1, 0, 18, 7}, {3, 0, 98, -32}, {0, 1, 3.5, 1.25}};
  EXPECT_EQ(downs, wantDowns);
  EXPECT_EQ(moves, wantMoves);
}

TEST(PictureBox, RepaintsFromItsImageWhenUncovered) {
  PictureBox box(Design);
  Surface s = SurfaceFor(box);
  SurfFill(s, 0, 0, 67, 56, 9);
  SurfBlit(box, s);
  box.FillRect(3, 3, 4, 4, 0x0000FF);  // red, straight onto the image
  // No blit since: a fresh paint still shows both.
  const QImage shot = box.grab().toImage();
  EXPECT_EQ(shot.pixel(2 + 3, 2 + 4) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(2 + 5, 2 + 5) & 0xFFFFFF, 9 * 0x010203u);
}

// At a device pixel ratio of 2 every pixel of the image, and of the overlays
// painted over it, is a sharp 2 x 2 square: no smoothing, no half pixels.
TEST(PictureBox, TwiceTheScalePaintsEveryPixelAsASharpSquareOverlaysIncluded) {
  PictureBox box(Design);
  Surface s = SurfaceFor(box);
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 68; ++x) SurfFill(s, x, y, x, y, static_cast<uint8_t>((x * 7 + y) % 64));
  SurfBlit(box, s);
  box.SetHoverCells(QSize(8, 8), QSize(64, 56));
  std::vector<QPointF> reported;
  QObject::connect(&box, &PictureBox::PointerAt, [&](double x, double y) {
    reported.push_back({x, y});
  });
  QMouseEvent move(QEvent::MouseMove, QPointF(2 + 20.5, 2 + 9), box.mapToGlobal(QPointF(22.5, 11)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&box, &move);
  ASSERT_EQ(box.HoverCell(), QRect(16, 8, 8, 8));
  EXPECT_EQ(reported, std::vector<QPointF>{QPointF(20.5, 9)});
  box.SetSelectionOutline(QRect(QPoint(40, 30), QPoint(47, 37)));

  QImage shot(box.size() * 2, QImage::Format_RGB32);
  shot.setDevicePixelRatio(2);
  box.render(&shot);
  const QImage one = box.grab().toImage();  // at ratio 1, for the colours
  int overlay = 0;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) {
      const QRgb want = one.pixel(x, y);
      overlay += want == QColor(255, 255, 0).rgb() || want == QColor(0, 255, 255).rgb();
      for (int d = 0; d < 4; ++d)
        ASSERT_EQ(shot.pixel(2 * x + d % 2, 2 * y + d / 2), want) << x << ", " << y;
    }
  EXPECT_EQ(overlay, 4 * 7 + 4 * 9);  // the cell's edge and the outline around 8 x 8 pixels
  // The image itself holds no overlay.
  EXPECT_EQ(box.PersistentImage().Bits[8 * 68 + 16] & 0xFFFFFF, (8 + 16 * 7) % 64 * 0x010203u);

  // Off the cells, however far (a drag beyond the screen's edge), no cell.
  for (const QPointF at : {QPointF(2 + 64, 2), QPointF(-3e9, 4e9), QPointF(1e300, 2)}) {
    QMouseEvent away(QEvent::MouseMove, at, box.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&box, &away);
    EXPECT_FALSE(box.HoverCell()) << at.x() << ", " << at.y();
  }
}

// Blits that change a few rows repaint only them, straight into what the
// window shows, in one paint for the blits of a batch: the overlays drawn
// across those rows must be drawn again over the new pixels, and the rows
// outside keep what they showed.
TEST(PictureBox, BlitsOfSomeRowsPaintOnceAndKeepTheOverlaysOverThem) {
  PictureBox box(Design);
  box.SetOverlaysShown(true);
  Surface s = SurfaceFor(box);
  SurfFill(s, 0, 0, 67, 56, 9);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  SurfBlit(box, s);
  box.SetSelectionOutline(QRect(QPoint(20, 20), QPoint(29, 29)));  // outline 19..30
  QCoreApplication::processEvents();
  test::PaintLog log;
  box.installEventFilter(&log);
  {
    const PaintBatch batch({&box});
    SurfFill(s, 0, 24, 67, 24, 50);  // rows crossing the outline's sides
    SurfBlit(box, s);
    SurfFill(s, 0, 25, 67, 25, 50);
    SurfBlit(box, s);
    EXPECT_TRUE(log.Rects.empty());
  }
  box.removeEventFilter(&log);
  const std::vector<QRect> band = {QRect(PictureBorder, PictureBorder + 24, box.InsideWidth(), 2)};
  EXPECT_EQ(log.Rects, band);
  // What the window shows now, without painting it again.
  const QImage shown = box.screen()->grabWindow(box.winId()).toImage();
  ASSERT_EQ(shown.size(), box.size());
  auto at = [&](int x, int y) {
    return shown.pixel(x + PictureBorder, y + PictureBorder) & 0xFFFFFF;
  };
  const uint32_t outline = 0x00FFFF;
  EXPECT_EQ(at(19, 24), outline);
  EXPECT_EQ(at(30, 25), outline);
  EXPECT_EQ(at(19, 20), outline);
  EXPECT_EQ(at(25, 30), outline);
  EXPECT_EQ(at(0, 24), 50 * 0x010203u);
  EXPECT_EQ(at(25, 25), 50 * 0x010203u);
  EXPECT_EQ(at(25, 23), 9 * 0x010203u);
  EXPECT_EQ(at(40, 40), 9 * 0x010203u);
}

// The repaint check compares what the window stores over the picture with a
// full paint: a pixel of the store changed behind the picture's back is found
// at its place, and a repaint puts it right.
TEST(PictureBox, RepaintCheckFindsAStoredPixelAFullPaintDoesNotGive) {
  PictureBox box(Design);
  Surface s = SurfaceFor(box);
  SurfFill(s, 0, 0, 67, 56, 9);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  SurfBlit(box, s);
  QCoreApplication::processEvents();
  EXPECT_FALSE(RepaintMismatch(box, box.PaintedWhole()));
  auto* store = dynamic_cast<QImage*>(box.backingStore()->paintDevice());
  ASSERT_TRUE(store);
  const qreal ratio = store->devicePixelRatio();
  store->setPixel(QPoint(30, 20) * ratio, qRgb(1, 2, 3));
  const std::optional<PixelMismatch> found = RepaintMismatch(box, box.PaintedWhole());
  ASSERT_TRUE(found);
  EXPECT_EQ(QPoint(found->X, found->Y), QPoint(30, 20) * ratio);
  EXPECT_EQ(found->Got, 0x010203u);
  EXPECT_EQ(found->Want, 9 * 0x010203u);
  box.RepaintNow();
  EXPECT_FALSE(RepaintMismatch(box, box.PaintedWhole()));
}

}  // namespace
}  // namespace kstv::platform
