#include "platform/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kstv::platform {

UpDown::UpDown(QWidget* parent, QRect geometry) : QWidget(parent) {
  setGeometry(geometry);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
  }
}

}  // namespace kstv::platform
