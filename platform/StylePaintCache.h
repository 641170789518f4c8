#pragma once
// What the style paints for a control, kept as an image and painted again while
// nothing it depends on changes (the same pixels as painting in place). Styles draw some controls (a group box's
// frame, a tool button) from image files and lay out their captions at every
// paint, and a text box that changes inside a frame or beside a spinner has
// the frame and the spinner painted again with it.
#include <QByteArray>
#include <QImage>
#include <functional>

class QPainter;
class QStyleOption;
class QWidget;

namespace kstv::platform {

class StylePaintCache {
 public:
  // Paints onto widget what draw paints on a painter set up as the widget's own
  // (its font, pen and background), from the kept image while key stays the
  // one it was made for. Call it from the widget's paint event.
  void Paint(QWidget& widget, QByteArray key, const std::function<void(QPainter&)>& draw);

 private:
  QByteArray key_;
  QImage image_;
};

// The part of a key that every control shares: the style, the pixel ratio, the
// widget's font, and the option's rectangle, state, direction and palette.
// Callers append what else their option holds.
QByteArray StyleKey(const QWidget& widget, const QStyleOption& option);

}  // namespace kstv::platform
