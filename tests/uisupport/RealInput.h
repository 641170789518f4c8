// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input as the window system delivers it: through the shown window's QWindow,
// so that Qt does its own hit testing, enter and leave, focus and grabs, as it
// does for a user's mouse and keys. Positions are in widget's own pixels.
#include <QPoint>
#include <Qt>

class QWidget;

namespace kstv::test {

void RealMove(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton);
void RealPress(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void RealRelease(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// A move there, a press and a release.
void RealClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// A key press and release to the window that has the focus.
void RealKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// widget's window made the active one, as a window manager makes a window it
// has just shown; on a display without one the window asks for the focus.
// Its shortcuts (Qt::WindowShortcut) and keys then reach it.
void Activate(QWidget* widget);

}  // namespace kstv::test
