// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first places of the tool windows around the main window, planned all at
// once: the largest window first, each at the free spot nearest the main
// window, to its right, else its left, else below it, else above it, inside
// the screen's available area and covering neither the main window nor
// another planned window (a gap of Gap pixels between frames). A window with
// no such spot left goes where it covers least of the others, the main
// window's caption and menu bar last of all. Frames in
// screen pixels.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace kstv {

constexpr int FirstPlaceGap = 8;

// The top-left corner of each of sizes (outer sizes, in the order given)
// beside main's frame inside avail, around the frames already shown (the
// windows that are open keep their places).
std::vector<QPoint> FirstPlaces(const QRect& main, const std::vector<QSize>& sizes,
                                const QRect& avail, const std::vector<QRect>& shown = {});

}  // namespace kstv
