// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/PictureMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "render/Picture.h"

namespace kstv::test {

// The releases go to last_, where the last event was sent, so picture_ must still be alive here.
PictureMouse::~PictureMouse() {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (held_.testFlag(button)) Release(button, last_);
}

void PictureMouse::Send(int type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  // Inside pixel (0, 0) is the widget's (2, 2), with the border of 2.
  const QPointF local = at + QPointF(PictureBorder, PictureBorder);
  QMouseEvent event(static_cast<QEvent::Type>(type), local, picture_.mapToGlobal(local), button,
                    held, keys_);
  QApplication::sendEvent(&picture_, &event);
  last_ = at;
}

void PictureMouse::Press(Qt::MouseButton button, QPointF at) {
  // Changed before the send: as in Qt's own events, a press reports its button among those held
  // and a release no longer does.
  held_ |= button;
  Send(QEvent::MouseButtonPress, at, button, held_);
}

void PictureMouse::Release(Qt::MouseButton button, QPointF at) {
  held_ &= ~Qt::MouseButtons(button);
  Send(QEvent::MouseButtonRelease, at, button, held_);
}

void PictureMouse::Click(Qt::MouseButton button, QPointF at) {
  Press(button, at);
  Release(button, at);
}

// held goes only into this event; held_ keeps the pressed buttons for the destructor.
void PictureMouse::Move(QPointF at, Qt::MouseButtons held) {
  Send(QEvent::MouseMove, at, Qt::NoButton, held);
}

}  // namespace kstv::test
