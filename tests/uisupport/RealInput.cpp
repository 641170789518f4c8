// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/RealInput.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kstv::test {

namespace {

struct Target {
  QWindow* Window;
  QPoint At;  // in the window's pixels
};

// The top-level window's handle and the point in its pixels. A widget has no window handle before
// its native window is created, so show the window first.
Target TargetOf(QWidget* widget, QPoint at) {
  QWidget* top = widget->window();
  return {top->windowHandle(), widget->mapTo(top, at)};
}

}  // namespace

void RealMove(QWidget* widget, QPoint at, Qt::MouseButtons held) {
  const Target t = TargetOf(widget, at);
  // QTest moves with the buttons its own presses left held.
  (void)held;
  QTest::mouseMove(t.Window, t.At);
}

void RealPress(QWidget* widget, QPoint at, Qt::MouseButton button) {
  const Target t = TargetOf(widget, at);
  QTest::mousePress(t.Window, button, Qt::NoModifier, t.At);
}

void RealRelease(QWidget* widget, QPoint at, Qt::MouseButton button) {
  const Target t = TargetOf(widget, at);
  QTest::mouseRelease(t.Window, button, Qt::NoModifier, t.At);
}

// The move comes first so that Qt has the pointer over the widget before the press. Each step maps
// the point anew, so the release still lands on `at` if the press shifted the widget.
void RealClick(QWidget* widget, QPoint at, Qt::MouseButton button) {
  RealMove(widget, at);
  RealPress(widget, at, button);
  RealRelease(widget, at, button);
}

// The key goes to the whole window: Qt passes it to the focus widget there, which need not be
// widget.
void RealKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

void Activate(QWidget* widget) {
  QWidget* window = widget->window();
  if (QApplication::activeWindow() == window) return;
  window->activateWindow();
  (void)QTest::qWaitForWindowActive(window);
}

}  // namespace kstv::test
