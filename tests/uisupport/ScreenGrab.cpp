// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/ScreenGrab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "platform/RepaintCheck.h"

namespace kstv::test {

namespace {

QImage Rgb32(const QImage& image) {
  QImage converted = image.convertToFormat(QImage::Format_RGB32);
  converted.setDevicePixelRatio(1);
  return converted;
}

}  // namespace

void Drain() {
  // The display's answers (expose, a flush's completion) come back a moment
  // later on xcb: a short wait, then everything posted since.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (QGuiApplication::platformName() == "xcb") QTest::qWait(30);
  QCoreApplication::processEvents();
}

QImage FlushedPixels(QWidget* widget) {
  QWidget* window = widget->window();
  const qreal ratio = window->devicePixelRatioF();
  const QImage whole = Rgb32(window->screen()->grabWindow(window->winId()).toImage());
  const QSize device = QSizeF(window->size() * ratio).toSize();
  // The offscreen platform grabs the window's size in device pixels of its
  // store, a quarter of it at scale 2: its store is what it would grab.
  if (whole.size() != device) return platform::StoredPixels(*widget);
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  const QRect part(QPointF(at * ratio).toPoint(), QSizeF(widget->size() * ratio).toSize());
  return whole.copy(part);
}

void PlaceApart(const std::vector<QWidget*>& windows) {
  if (windows.empty()) return;
  const QRect screen = windows.front()->screen()->availableGeometry();
  // Room for the window manager's frames around each window.
  constexpr int Gap = 40;
  QPoint at = screen.topLeft() + QPoint(Gap, Gap);
  int rowHeight = 0;
  for (QWidget* window : windows) {
    const QSize size = window->frameGeometry().size();
    if (at.x() + size.width() > screen.right() && at.x() > screen.left() + Gap) {
      at = QPoint(screen.left() + Gap, at.y() + rowHeight + Gap);
      rowHeight = 0;
    }
    window->move(at);
    at.rx() += size.width() + Gap;
    rowHeight = std::max(rowHeight, size.height());
  }
  Drain();
}

QImage FullPaint(QWidget* widget) { return Rgb32(widget->grab().toImage()); }

PixelDiff ComparePixels(const QImage& got, const QImage& want) {
  PixelDiff diff;
  if (got.size() != want.size()) {
    diff.Count = std::max(got.width() * got.height(), want.width() * want.height());
    diff.First = QPoint(0, 0);
    return diff;
  }
  const QImage a = Rgb32(got), b = Rgb32(want);
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if ((ra[x] & 0xFFFFFF) == (rb[x] & 0xFFFFFF)) continue;
      if (diff.Count++ == 0) {
        diff.First = QPoint(x, y);
        diff.Got = ra[x] & 0xFFFFFF;
        diff.Want = rb[x] & 0xFFFFFF;
      }
    }
  }
  return diff;
}

QString PixelDiff::Describe(const QString& picture) const {
  if (Count == 0) return picture + ": the same pixels";
  return QString("%1: %2 pixels differ, first at (%3, %4): 0x%5 instead of 0x%6")
      .arg(picture)
      .arg(Count)
      .arg(First.x())
      .arg(First.y())
      .arg(Got, 6, 16, QChar('0'))
      .arg(Want, 6, 16, QChar('0'));
}

}  // namespace kstv::test
