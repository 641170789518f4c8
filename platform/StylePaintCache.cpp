#include "platform/StylePaintCache.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace kstv::platform {

void StylePaintCache::Paint(QWidget& widget, QByteArray key,
                            const std::function<void(QPainter&)>& draw) {
  QPainter onWidget(&widget);
  if (key != key_ || image_.isNull()) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // In the state a painter on the widget begins in. Drawn on a widget, the
    // images a style stretches come out as with smooth transformation; on an
    // image only with the hint (without it the frame's edges differ by a step).
    painter.setRenderHints(onWidget.renderHints() | QPainter::SmoothPixmapTransform);
    painter.setFont(onWidget.font());
    painter.setPen(onWidget.pen());
    painter.setBrush(onWidget.brush());
    painter.setBackground(onWidget.background());
    painter.setLayoutDirection(onWidget.layoutDirection());
    draw(painter);
    painter.end();
    image_ = image;
    key_ = key;
  }
  onWidget.drawImage(0, 0, image_);
}

QByteArray StyleKey(const QWidget& widget, const QStyleOption& option) {
  QByteArray key;
  QDataStream out(&key, QIODevice::WriteOnly);
  out << quintptr(widget.style()) << widget.devicePixelRatioF() << widget.font().key()
      << widget.size() << option.rect << int(option.state) << int(option.direction)
      << option.palette.cacheKey() << option.palette.resolveMask();
  return key;
}

}  // namespace kstv::platform
