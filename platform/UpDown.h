// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An up-down spinner: two small arrow buttons stacked, which report their
// clicks (held down, a button repeats its click).
#include <QWidget>

class QAbstractButton;

namespace kstv::platform {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QWidget* parent, QRect geometry);

  // The upper (up) or the lower (down) arrow button, named "Up" and "Down".
  QAbstractButton& Arrow(bool up) const;

 signals:
  void UpClicked();
  void DownClicked();

 private:
  QAbstractButton* up_ = nullptr;
  QAbstractButton* down_ = nullptr;
};

// The part of box that spinner, a sibling above it, covers is masked off the
// box: a repaint of the box (its text changing) then no longer repaints the
// spinner and its buttons. What shows there is the spinner, as before, over
// the box's parent.
void LeaveOverlapToSpinner(QWidget& box, const UpDown& spinner);

}  // namespace kstv::platform
