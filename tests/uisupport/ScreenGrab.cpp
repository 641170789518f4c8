// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/ScreenGrab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/RepaintCheck.h"
#include "render/KVR_Render.h"

namespace kstv::test {

namespace {

QImage Rgb32(const QImage& image) {
  QImage converted = image.convertToFormat(QImage::Format_RGB32);
  // A ratio of 1 makes sizes and copy() count device pixels, so images from different sources
  // compare directly.
  converted.setDevicePixelRatio(1);
  return converted;
}

// A colour table entry (the bytes blue, green, red, unused) as a Qt colour.
QRgb OfTableEntry(uint32_t colour) { return 0xFF000000u | colour; }

std::string Hex(QRgb colour) {
  char text[8];
  // "#", six digits and the closing null fill the 8 bytes exactly; the mask drops alpha, which
  // would need two digits more. 0xFF00FF80 gives "#00ff80".
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

// Each channel is held to the tolerance by itself: at 1, a pixel off by one in all three still
// passes.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

void Drain() {
  // The display's answers (expose, a flush's completion) come back a moment
  // later on xcb: a short wait, then everything posted since.
  for (int round = 0; round < 3; ++round) {
    // Handling one event can post another, hence the rounds; their fixed number and the 20 ms
    // limit keep a steadily repainting window from holding the test here. Deferred deletes are
    // sent by name because processEvents alone leaves those posted at the current loop level
    // waiting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (QGuiApplication::platformName() == "xcb") QTest::qWait(30);
  QCoreApplication::processEvents();
}

void HideToolTips() {
  bool hidden = false;
  // Qt's tool tip class is private, so it is recognised by its name.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->inherits("QTipLabel")) {
      widget->hide();
      hidden = true;
    }
  if (hidden && QGuiApplication::platformName() == "xcb") QTest::qWait(20);
}

// Grabs the whole window and cuts widget's part out of it, so that the grab's size can be checked
// against the expected device size first. When they disagree, the pixels come from the backing
// store instead.
QImage FlushedPixels(QWidget* widget) {
  QWidget* window = widget->window();
  const qreal ratio = window->devicePixelRatioF();
  const QImage whole = Rgb32(window->screen()->grabWindow(window->winId()).toImage());
  const QSize device = QSizeF(window->size() * ratio).toSize();
  // The offscreen platform grabs the window's size in device pixels of its
  // store, a quarter of it at scale 2: its store is what it would grab.
  if (whole.size() != device) return platform::StoredPixels(*widget);
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  // Position and size are both scaled: at ratio 2 a 30x20 widget at (10, 5) is cut out as 60x40 at
  // (20, 10).
  const QRect part(QPointF(at * ratio).toPoint(), QSizeF(widget->size() * ratio).toSize());
  return whole.copy(part);
}

// Lays the windows out in rows from the top left, in the order given. The first one's screen is
// used for all of them.
void PlaceApart(const std::vector<QWidget*>& windows) {
  if (windows.empty()) return;
  const QRect screen = windows.front()->screen()->availableGeometry();
  // Room for the window manager's frames around each window.
  constexpr int Gap = 40;
  QPoint at = screen.topLeft() + QPoint(Gap, Gap);
  int rowHeight = 0;
  for (QWidget* window : windows) {
    const QSize size = window->frameGeometry().size();
    // Starts a new row when the window would pass the right edge. On a screen 1000 wide from 0,
    // two windows 500 wide go to x 40 and then 580; 580 + 500 is past 999, so the second drops to
    // x 40 below the first. The second condition keeps a window too wide for any row from leaving
    // an empty row behind.
    if (at.x() + size.width() > screen.right() && at.x() > screen.left() + Gap) {
      at = QPoint(screen.left() + Gap, at.y() + rowHeight + Gap);
      rowHeight = 0;
    }
    window->move(at);
    at.rx() += size.width() + Gap;
    // The tallest window of the row decides where the next row starts.
    rowHeight = std::max(rowHeight, size.height());
  }
  Drain();
}

QImage PaintedWhole(QWidget* widget) {
  // Into the backing store's own format: blended colours round alike.
  const qreal ratio = widget->devicePixelRatioF();
  QImage image(widget->size() * ratio, QImage::Format_RGB32);
  // The ratio must be set before render, so that the widget's logical coordinates fill the device
  // pixels; it goes back to 1 afterwards so the result compares with FlushedPixels.
  image.setDevicePixelRatio(ratio);
  // A new QImage's pixels are uninitialised; the fill gives those the widget leaves unpainted a
  // fixed value.
  image.fill(Qt::black);
  widget->render(&image);
  image.setDevicePixelRatio(1);
  return image;
}

QImage ConvertedWhole(const Surface& surface, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const int w = surface.W();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Pixels holds the rows one after another, W() to a row: with W() 320, (5, 2) is index 645.
      // Hence width must not exceed W(), or x would run into the next row; places past the end
      // come out black.
      const size_t at = static_cast<size_t>(w) * y + x;
      row[x] = at < surface.Pixels.size() ? OfTableEntry(surface.Colour(surface.Pixels[at]))
                                          : qRgb(0, 0, 0);
    }
  }
  return image;
}

std::optional<PixelDifference> FirstDifference(const QImage& gotImage, const QImage& wantedImage,
                                               int blendTolerance, const QRegion& exact) {
  // Without a common size no pixel can be matched to another, so only the sizes are reported, and
  // Around stays empty. 10x10 against 10x12 counts 120.
  if (gotImage.size() != wantedImage.size()) {
    PixelDifference sizes;
    sizes.SizesDiffer = true;
    sizes.GotSize = gotImage.size();
    sizes.WantedSize = wantedImage.size();
    sizes.Count =
        std::max(gotImage.width() * gotImage.height(), wantedImage.width() * wantedImage.height());
    return sizes;
  }
  // The rows are read as 32-bit pixels: a grab of another depth converted first.
  const QImage got = gotImage.convertToFormat(QImage::Format_RGB32);
  const QImage wanted = wantedImage.convertToFormat(QImage::Format_RGB32);
  std::optional<PixelDifference> first;
  for (int y = 0; y < got.height(); ++y) {
    const auto* g = reinterpret_cast<const QRgb*>(got.constScanLine(y));
    const auto* v = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
    for (int x = 0; x < got.width(); ++x) {
      // Alpha is left out: the top byte of an RGB32 pixel carries no colour.
      if ((g[x] & 0xFFFFFF) == (v[x] & 0xFFFFFF)) continue;
      // Inside exact even a difference of one counts. With the default tolerance of 0 this line
      // skips nothing, as equal pixels are gone already.
      if (Near(g[x], v[x], blendTolerance) && !exact.contains(QPoint(x, y))) continue;
      // Position and colours are set once, by the first difference; Count and Around then grow
      // with every one, the first included.
      if (!first) first = PixelDifference{x, y, g[x], v[x], false, {}, {}, 0, {}};
      ++first->Count;
      first->Around |= QRect(x, y, 1, 1);
    }
  }
  return first;
}

std::string Describe(const PixelDifference& d) {
  if (d.SizesDiffer)
    return "size " + std::to_string(d.GotSize.width()) + "x" + std::to_string(d.GotSize.height()) +
           ", wanted " + std::to_string(d.WantedSize.width()) + "x" +
           std::to_string(d.WantedSize.height());
  // Both corners are inclusive, so a single differing pixel at (3, 4) reads "(3, 4)-(3, 4)".
  const QRect& a = d.Around;
  return "(" + std::to_string(d.X) + ", " + std::to_string(d.Y) + ") got " + Hex(d.Got) +
         ", wanted " + Hex(d.Wanted) + "; " + std::to_string(d.Count) + " pixels differ within (" +
         std::to_string(a.left()) + ", " + std::to_string(a.top()) + ")-(" +
         std::to_string(a.right()) + ", " + std::to_string(a.bottom()) + ")";
}

std::string Differences(const QImage& got, const QImage& wanted) {
  const std::optional<PixelDifference> d = FirstDifference(got, wanted);
  return d ? Describe(*d) : std::string();
}

std::string WidgetNameAt(QWidget* window, int x, int y) {
  const qreal ratio = window->devicePixelRatioF();
  // Device to logical pixels, rounded down: at ratio 2, device pixels 4 and 5 are both logical 2.
  const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
  std::string name = window->objectName().toStdString();
  // Climbs from the deepest child under the point to the first one with a name of its own. Names
  // starting with "qt_" are passed over, as Qt gives them to inner parts such as a scroll area's
  // viewport.
  for (QWidget* child = window->childAt(at); child; child = child->parentWidget()) {
    if (child == window) break;
    if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) {
      const QPoint inside = child->mapFrom(window, at);
      return name + "." + child->objectName().toStdString() + " at (" + std::to_string(inside.x()) +
             ", " + std::to_string(inside.y()) + ")";
    }
  }
  return name;
}

}  // namespace kstv::test
