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

}  // namespace kstv::platform
