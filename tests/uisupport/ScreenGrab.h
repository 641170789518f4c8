// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a shown window has flushed, against a full redraw of the same state.
// QScreen::grabWindow returns the backing store (offscreen) or the screen's
// pixels (xcb) as last painted; QWidget::grab would paint anew and hide a
// repaint that never happened.
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace kstv::test {

// Runs the event loop until nothing is posted (paints, deferred deletes, the
// window system's events), and lets the display catch up.
void Drain();

// The pixels widget's window has flushed over widget, at device pixels, in
// RGB32 (widget may be the window itself). On xcb the screen's pixels are
// grabbed: a window above would be taken in its place (see PlaceApart).
QImage FlushedPixels(QWidget* widget);

// The shown windows moved so that none covers another (as far as the screen
// has room); moving paints nothing anew, the backing stores are flushed again.
void PlaceApart(const std::vector<QWidget*>& windows);

// widget painted whole now, from its state, in RGB32 at the same size.
QImage FullPaint(QWidget* widget);

// How two images of one size differ: the count of differing pixels and the
// first one (row by row); a difference in size counts every pixel.
struct PixelDiff {
  int Count = 0;
  QPoint First{-1, -1};
  uint32_t Got = 0, Want = 0;  // the pixels at First
  // "picture: 12 pixels differ, first at (3, 4): 0x102030 instead of 0x405060".
  QString Describe(const QString& picture) const;
};
PixelDiff ComparePixels(const QImage& got, const QImage& want);

}  // namespace kstv::test
