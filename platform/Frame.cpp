#include "platform/Frame.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace kstv::platform {

void Frame::paintEvent(QPaintEvent*) {
  // What QGroupBox paints, drawn through the cache.
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  QByteArray key = StyleKey(*this, option);
  QDataStream out(&key, QIODevice::Append);
  out << option.text << int(option.textAlignment) << option.textColor.rgba()
      << int(option.features) << option.lineWidth << option.midLineWidth
      << int(option.subControls) << int(option.activeSubControls);
  cache_.Paint(*this, key, [&](QPainter& painter) {
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  });
}

}  // namespace kstv::platform
