// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paint checks (render/PaintCheck.h) for repaints of part of a picture:
// what its window's backing store holds over the picture after the repaint
// against the picture painted whole from its state now.
#include <QImage>
#include <optional>

#include "render/PaintCheck.h"

class QWidget;

namespace kstv::platform {

// The pixels widget's window holds over widget in its backing store, RGB32 at
// device pixels; a null image when there are none to compare (the window
// hidden or not yet exposed, a store that is no image).
QImage StoredPixels(QWidget& widget);

// StoredPixels against whole, the widget painted whole now (at device
// pixels); none when they agree or nothing is stored.
std::optional<PixelMismatch> RepaintMismatch(QWidget& widget, const QImage& whole);

// With the checks on: RepaintMismatch, an abort naming the picture at a mismatch.
void CheckRepaint(QWidget& widget, const QImage& whole, const std::string& name);

}  // namespace kstv::platform
