// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the style paints for a control, kept as an image and painted again while
// nothing it depends on changes (the same pixels as painting in place). Styles
// draw some controls (a group box's frame, a tool button) from image files and
// lay out their captions at every paint, and a text box that changes inside a
// frame or beside a spinner has the frame and the spinner painted again with it.
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <type_traits>

class QPainter;
class QStyleOption;
class QWidget;

namespace kstv::platform {

// What a paint depends on, compared byte for byte: the style, the pixel ratio,
// the widget's size, the option's rectangle, state, direction and palette, and
// what the caller adds of its option.
class StyleKey {
 public:
  StyleKey() = default;
  StyleKey(const QWidget& widget, const QStyleOption& option);

  template <class T>
  StyleKey& Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  StyleKey& Add(const QString& text);

  bool operator==(const StyleKey&) const = default;

 private:
  QByteArray bytes_;
};

class StylePaintCache {
 public:
  // Paints onto widget what draw paints on a painter set up as the widget's own
  // (its font, pen and background), from the kept image while key and the
  // widget's font stay those it was made for. Call it from the paint event.
  void Paint(QWidget& widget, const StyleKey& key, const std::function<void(QPainter&)>& draw);
  // The same through onto, a painter on widget in its paint event, for what
  // draw paints inside area (widget coordinates).
  void Paint(QPainter& onto, const QWidget& widget, QRect area, const StyleKey& key,
             const std::function<void(QPainter&)>& draw);

 private:
  StyleKey key_;
  QFont font_;
  QImage image_;
};

}  // namespace kstv::platform
