// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drag on one picture: its press (or a move with a button held when no drag
// is open there) and the held moves after it. It ends at the release, and at
// the first event that is not a held move on that picture: another press, a
// move with no button held, a key or a shortcut, the wheel, the focus going
// to another window, the picture's window losing activation or being blocked
// by a modal dialog (a message box shown during the press). While a drag is
// open an application-wide event filter looks for that end; none otherwise.
#include <QObject>
#include <QPointF>
#include <functional>

class QWidget;

namespace kstv::platform {

class PictureDrag : public QObject {
 public:
  // ended(buttons, at): the drag ended by anything but its release, with the
  // buttons it began with and the last place it reached (picture pixels).
  PictureDrag(QWidget& picture, std::function<void(int buttons, QPointF at)> ended);
  ~PictureDrag() override;

  bool Open() const { return open_; }
  // A press, or a held move when no drag is open: a drag begins at `at`.
  void Begin(int buttons, QPointF at);
  // A held move of the open drag.
  void MovedTo(QPointF at) { at_ = at; }
  // The release: the drag is over, and the picture reports the release itself.
  void Released();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether event, delivered to watched, is the end of the open drag.
  bool Ends(const QObject* watched, const QEvent* event) const;
  void Stop();

  QWidget& picture_;
  std::function<void(int, QPointF)> ended_;
  bool open_ = false;
  int buttons_ = 0;
  QPointF at_;
};

}  // namespace kstv::platform
