#pragma once
// An up-down spinner: two small arrow buttons stacked. It reports nothing; the
// designs give it no handler.
#include <QWidget>

namespace kstv::platform {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QWidget* parent, QRect geometry);
};

// The part of box that spinner, a sibling above it, covers is masked off the
// box: a repaint of the box (its text changing) then no longer repaints the
// spinner and its buttons. What shows there is the spinner, as before, over
// the box's parent.
void LeaveOverlapToSpinner(QWidget& box, const UpDown& spinner);

}  // namespace kstv::platform
