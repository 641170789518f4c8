// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RepaintCheck.h"

#include <QBackingStore>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <span>

namespace kstv::platform {

namespace {

std::span<const uint32_t> Pixels(const QImage& image) {
  return {reinterpret_cast<const uint32_t*>(image.constBits()),
          static_cast<size_t>(image.width()) * static_cast<size_t>(image.height())};
}

QImage Rgb32(const QImage& image) {
  QImage plain = image.convertToFormat(QImage::Format_RGB32);
  plain.setDevicePixelRatio(1);
  return plain;
}

// The part of widget its later (higher) visible siblings lie over.
QRegion CoveredBySiblings(const QWidget& widget) {
  QRegion covered;
  const QWidget* parent = widget.parentWidget();
  if (!parent || widget.isWindow()) return covered;
  bool above = false;
  for (const QObject* child : parent->children()) {
    if (child == &widget) {
      above = true;
      continue;
    }
    const auto* sibling = qobject_cast<const QWidget*>(child);
    if (above && sibling && !sibling->isWindow() && sibling->isVisible())
      covered += sibling->geometry().translated(-widget.pos()) & widget.rect();
  }
  return covered;
}

}  // namespace

QImage StoredPixels(QWidget& widget) {
  QWidget* window = widget.window();
  QWindow* handle = window->windowHandle();
  // Until the expose reaches the widget (WA_Mapped), Qt keeps its repaints
  // for later and the store holds nothing painted yet.
  if (!window->isVisible() || !window->testAttribute(Qt::WA_Mapped) || !handle ||
      !handle->isExposed())
    return {};
  QBackingStore* store = window->backingStore();
  const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  if (!image || image->isNull()) return {};
  const qreal ratio = image->devicePixelRatio();
  const QPoint at = widget.mapTo(window, QPoint(0, 0));
  const QRect part(QPointF(at * ratio).toPoint(), QSizeF(widget.size() * ratio).toSize());
  if (!image->rect().contains(part)) return {};
  return Rgb32(image->copy(part));
}

std::optional<PixelMismatch> RepaintMismatch(QWidget& widget, const QImage& whole) {
  const QImage stored = StoredPixels(widget);
  if (stored.isNull()) return std::nullopt;
  QImage full = Rgb32(whole);
  if (full.size() != stored.size()) return PixelMismatch{};
  // Where a sibling lies over the widget (SBD Special's scroll bar over the
  // browser's last column), the store holds the sibling: those pixels are
  // the sibling's, not the widget's to check.
  const QRegion covered = CoveredBySiblings(widget);
  if (!covered.isEmpty()) {
    const qreal ratio = full.width() / static_cast<qreal>(std::max(widget.width(), 1));
    for (const QRect& rect : covered)
      for (int y = static_cast<int>(rect.top() * ratio); y < (rect.bottom() + 1) * ratio; ++y)
        for (int x = static_cast<int>(rect.left() * ratio); x < (rect.right() + 1) * ratio; ++x)
          if (full.rect().contains(x, y)) full.setPixel(x, y, stored.pixel(x, y));
  }
  return FirstMismatch(Pixels(stored), Pixels(full), stored.width());
}

void CheckRepaint(QWidget& widget, const QImage& whole, const std::string& name) {
  AbortOnMismatch(name, "a repaint", "a full paint", RepaintMismatch(widget, whole));
}

}  // namespace kstv::platform
