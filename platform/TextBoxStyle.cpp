// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextBoxStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include "platform/StylePaintCache.h"

namespace kstv::platform {

namespace {

// The application's style for one text box, with its panel drawn through the cache.
class PanelCacheStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || !widget || !painter) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    StyleKey key(*widget, *frame);
    key.Add(frame->lineWidth).Add(frame->midLineWidth).Add(frame->features.toInt());
    key.Add(frame->frameShape);
    cache_.Paint(*painter, *widget, frame->rect, key,
                 [&](QPainter& p) { QProxyStyle::drawPrimitive(element, option, &p, widget); });
  }

 private:
  mutable StylePaintCache cache_;
};

}  // namespace

void KeepPanelPainted(QLineEdit& box) {
  // A base style of the application's own kind (a proxy has no name: its base's);
  // the proxy owns it, the box the proxy.
  const QStyle* kind = QApplication::style();
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(kind)) kind = proxy->baseStyle();
  auto* style = new PanelCacheStyle(QStyleFactory::create(kind->name()));
  style->setParent(&box);
  box.setStyle(style);
}

}  // namespace kstv::platform
