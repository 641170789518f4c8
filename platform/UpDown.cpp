// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UpDown.h"

#include <QPainter>
#include <QRegion>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/StylePaintCache.h"

namespace kstv::platform {

namespace {

// A tool button that paints what QToolButton paints, through the cache: the
// spinner beside a text box is painted again whenever the text changes.
class ArrowButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The base key covers style, size, state and palette; the fields added below are the button's
    // own. A drawn field left out of the key would keep the old image on screen after it changed.
    StyleKey key(*this, option);
    key.Add(option.subControls.toInt()).Add(option.activeSubControls.toInt());
    key.Add(option.features.toInt()).Add(option.toolButtonStyle).Add(option.arrowType);
    key.Add(option.text).Add(option.icon.cacheKey()).Add(option.iconSize).Add(option.pos);
    // option is captured by reference: Paint runs the lambda, if at all, before it returns.
    cache_.Paint(*this, key, [&](QPainter& painter) {
      style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    });
  }

 private:
  StylePaintCache cache_;
};

}  // namespace

UpDown::UpDown(QWidget* parent, QRect geometry) : QWidget(parent) {
  setGeometry(geometry);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Up comes first so that the layout puts it on top.
  for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
    auto* button = new ArrowButton(this);
    button->setObjectName(arrow == Qt::UpArrow ? "Up" : "Down");
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
    (arrow == Qt::UpArrow ? up_ : down_) = button;
  }
  connect(up_, &QAbstractButton::clicked, this, &UpDown::UpClicked);
  connect(down_, &QAbstractButton::clicked, this, &UpDown::DownClicked);
}

QAbstractButton& UpDown::Arrow(bool up) const { return up ? *up_ : *down_; }

void LeaveOverlapToSpinner(QWidget& box, const UpDown& spinner) {
  const QRect covered = box.geometry() & spinner.geometry();
  if (covered.isEmpty()) return;
  // Both geometries are in the parent's coordinates and a mask is in the box's own, hence the
  // shift. A box at x 10, 50 wide, under a spinner from x 50 loses its columns from 40 on. The
  // mask is a snapshot: moving or resizing either widget afterwards does not update it.
  box.setMask(QRegion(box.rect()) - QRegion(covered.translated(-box.pos())));
}

}  // namespace kstv::platform
