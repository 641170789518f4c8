// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a shown window has flushed, against a full redraw of the same state,
// and a surface converted whole against the image its picture shows.
// QScreen::grabWindow returns the backing store (offscreen) or the screen's
// pixels (xcb) as last painted; QWidget::grab would paint anew and hide a
// repaint that never happened.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kstv {
struct Surface;
}

namespace kstv::test {

// Runs the event loop until nothing is posted (paints, deferred deletes, the
// window system's events), and lets the display catch up.
void Drain();

// Every tool tip shown hidden at once (a refused value's tip is a window of
// its own above the editor: on X the screen under it shows the tip, not the
// window), and the display given a moment to show what lies beneath.
void HideToolTips();

// The pixels widget's window has flushed over widget, at device pixels, in
// RGB32 (widget may be the window itself). On xcb the screen's pixels are
// grabbed: a window above would be taken in its place (see PlaceApart).
QImage FlushedPixels(QWidget* widget);

// The shown windows moved so that none covers another (as far as the screen
// has room); moving paints nothing anew, the backing stores are flushed again.
void PlaceApart(const std::vector<QWidget*>& windows);

// The widget painted anew, whole, as it and its children draw their present
// state (QWidget::render), RGB32, in device pixels (widget may be a window).
QImage PaintedWhole(QWidget* widget);
// Surface's rows 0 .. height - 1, columns 0 .. width - 1, each index through
// its colour table: what a full blit shows.
QImage ConvertedWhole(const Surface& surface, int width, int height);

struct PixelDifference {
  int X = 0, Y = 0;  // pixels of the images
  QRgb Got = 0, Wanted = 0;
  bool SizesDiffer = false;
  QSize GotSize, WantedSize;
  int Count = 0;  // pixels that differ (the larger image's all when the sizes do)
  QRect Around;   // and the rectangle around them
};
// The first pixel, in row order, where got and wanted differ, with how many
// do and where; none when they are the same (and of the same size). Either
// image may be of any format: both are compared as RGB32.
// Outside exact, a pixel whose channels are each within blendTolerance of
// the wanted ones counts as the same: an antialiased edge that a scroll's
// exposed strip paints over again rounds apart by one.
std::optional<PixelDifference> FirstDifference(const QImage& got, const QImage& wanted,
                                               int blendTolerance = 0, const QRegion& exact = {});
// "(x, y) got #rrggbb, wanted #rrggbb; n pixels differ within (x, y)-(x, y)",
// or the two sizes.
std::string Describe(const PixelDifference& difference);
// Describe(the first difference), or empty when got and wanted are the same.
std::string Differences(const QImage& got, const QImage& wanted);

// The named widget under a window's pixel (device pixels): "TSATable.tsapic",
// the window's name when no named child lies there.
std::string WidgetNameAt(QWidget* window, int x, int y);

}  // namespace kstv::test
