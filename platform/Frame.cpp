// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Frame.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace kstv::platform {

// Draws the group box through a cache whose key is built from the style option's fields.
void Frame::paintEvent(QPaintEvent*) {
  // What QGroupBox paints, drawn through the cache.
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  StyleKey key(*this, option);
  // The group box's own fields join the key: one left out could change and still match an old
  // picture.
  key.Add(option.text).Add(option.textAlignment.toInt()).Add(option.textColor.rgba64());
  key.Add(option.features.toInt()).Add(option.lineWidth).Add(option.midLineWidth);
  key.Add(option.subControls.toInt()).Add(option.activeSubControls.toInt());
  cache_.Paint(*this, key, [&](QPainter& painter) {
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  });
}

}  // namespace kstv::platform
