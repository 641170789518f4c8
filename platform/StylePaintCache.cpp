#include "platform/StylePaintCache.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace kstv::platform {

StyleKey::StyleKey(const QWidget& widget, const QStyleOption& option) {
  bytes_.reserve(128);
  Add(widget.style()).Add(widget.devicePixelRatioF()).Add(widget.size());
  Add(option.rect).Add(option.state.toInt()).Add(option.direction);
  Add(option.palette.cacheKey()).Add(option.palette.resolveMask());
}

StyleKey& StyleKey::Add(const QString& text) {
  Add(text.size());
  bytes_.append(reinterpret_cast<const char*>(text.constData()),
                static_cast<qsizetype>(text.size() * sizeof(QChar)));
  return *this;
}

void StylePaintCache::Paint(QWidget& widget, const StyleKey& key,
                            const std::function<void(QPainter&)>& draw) {
  QPainter onWidget(&widget);
  if (!(key == key_) || widget.font() != font_ || image_.isNull()) {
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
    font_ = widget.font();
  }
  onWidget.drawImage(0, 0, image_);
}

}  // namespace kstv::platform
