// SPDX-License-Identifier: GPL-3.0-or-later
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
  Paint(onWidget, widget, widget.rect(), key, draw);
}

void StylePaintCache::Paint(QPainter& onto, const QWidget& widget, QRect area, const StyleKey& key,
                            const std::function<void(QPainter&)>& draw) {
  if (!(key == key_) || widget.font() != font_ || image_.isNull() ||
      image_.deviceIndependentSize().toSize() != area.size()) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // In the state of the painter on the widget. Drawn on a widget, the images
    // a style stretches come out as with smooth transformation; on an image
    // only with the hint (without it a frame's edges differ by a step).
    painter.setRenderHints(onto.renderHints() | QPainter::SmoothPixmapTransform);
    painter.setFont(onto.font());
    painter.setPen(onto.pen());
    painter.setBrush(onto.brush());
    painter.setBackground(onto.background());
    painter.setLayoutDirection(onto.layoutDirection());
    painter.translate(-area.topLeft());
    draw(painter);
    painter.end();
    image_ = image;
    key_ = key;
    font_ = widget.font();
  }
  onto.drawImage(area.topLeft(), image_);
}

}  // namespace kstv::platform
