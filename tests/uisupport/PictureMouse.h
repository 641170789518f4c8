// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse over one picture, at inside pixel coordinates (its 2-pixel border
// is added), the events sent to the picture as it receives them. A button it
// presses stays held until Release, and is released at the latest when the
// PictureMouse ends: a press left over would reach whatever runs next.
#include <QPointF>
#include <Qt>

class QWidget;

namespace kstv::test {

class PictureMouse {
 public:
  explicit PictureMouse(QWidget& picture) : picture_(picture) {}
  ~PictureMouse();
  PictureMouse(const PictureMouse&) = delete;
  PictureMouse& operator=(const PictureMouse&) = delete;

  // A press of button at `at`; the button is then held.
  void Press(Qt::MouseButton button, QPointF at);
  void Release(Qt::MouseButton button, QPointF at);
  // Press and release at `at`.
  void Click(Qt::MouseButton button, QPointF at);
  // A move to `at` with the buttons `held` (the picture reports those, whatever
  // was pressed before).
  void Move(QPointF at, Qt::MouseButtons held);
  void Hover(QPointF at) { Move(at, Qt::NoButton); }

  Qt::MouseButtons Held() const { return held_; }
  // The keys held with every event from now on (Ctrl, Shift, Alt).
  void HoldKeys(Qt::KeyboardModifiers keys) { keys_ = keys; }

 private:
  void Send(int type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held);

  QWidget& picture_;
  Qt::MouseButtons held_;
  Qt::KeyboardModifiers keys_;
  QPointF last_;
};

}  // namespace kstv::test
