#pragma once
// A picture control: a fixed-size widget with a 2-pixel sunken border that
// shows its persistent 32-bit image and repaints from it, and reports
// mouse-down, mouse-move and mouse-up in picture pixels.
#include <QImage>
#include <QWidget>
#include <functional>

#include "render/Picture.h"

namespace kstv::platform {

class PictureBox : public QWidget, public kstv::Picture {
  Q_OBJECT

 public:
  // Mouse buttons as reported: 1 left, 2 right, 4 middle (a set for moves).
  // Shift keys: 1 shift, 2 ctrl, 4 alt. x, y: pixels from the inside's top-left.
  using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

  // design: the outer size in twips. The window places the box with move().
  explicit PictureBox(PictureDesign design, QWidget* parent = nullptr);

  PictureDesign Design() const override { return design_; }
  ImageBitmap PersistentImage() override;
  // Repaints the image now; the border, which never changes, is left as it is.
  void RepaintNow() override;

  // The button pressed.
  MouseHandler OnMouseDown;
  // The buttons held, 0 when none; moves arrive without a button too, and
  // keep arriving while a button is held after the pointer has left.
  MouseHandler OnMouseMove;
  // The button released (the end of a press, and of a drag's edit step).
  MouseHandler OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Where the image lies, inside the border.
  QRect ImageRect() const;

  PictureDesign design_;
  QImage image_;  // Format_RGB32, InsideWidth x InsideHeight
};

}  // namespace kstv::platform
