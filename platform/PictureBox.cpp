#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace kstv::platform {

namespace {

// The sunken border, outer ring then inner ring: dark grey and black on the
// top and left, white and light grey on the bottom and right.
struct Ring {
  QColor TopLeft, BottomRight;
};
const Ring BorderRings[PictureBorder] = {{QColor(128, 128, 128), QColor(255, 255, 255)},
                                         {QColor(0, 0, 0), QColor(192, 192, 192)}};

constexpr std::pair<Qt::MouseButton, int> ButtonCodes[] = {
    {Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}};
constexpr std::pair<Qt::KeyboardModifier, int> ShiftCodes[] = {
    {Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}};

int ButtonsCode(Qt::MouseButtons buttons) {
  int code = 0;
  for (const auto& [button, value] : ButtonCodes)
    if (buttons & button) code |= value;
  return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  for (const auto& [modifier, value] : ShiftCodes)
    if (modifiers & modifier) code |= value;
  return code;
}

void Report(const PictureBox::MouseHandler& handler, int button, const QMouseEvent* event) {
  if (!handler) return;
  const QPointF inside = event->position() - QPointF(PictureBorder, PictureBorder);
  handler(button, ShiftCode(event->modifiers()), inside.x(), inside.y());
}

}  // namespace

PictureBox::PictureBox(PictureDesign design, QWidget* parent)
    : QWidget(parent),
      design_(design),
      image_(std::max(design.InsideWidth(), 0), std::max(design.InsideHeight(), 0),
             QImage::Format_RGB32) {
  setFixedSize(design.OuterWidth(), design.OuterHeight());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.fill(palette().color(QPalette::Window));
}

ImageBitmap PictureBox::PersistentImage() {
  // RGB32 rows are whole 32-bit pixels with no padding, so the bits are one span.
  auto* bits = reinterpret_cast<uint32_t*>(image_.bits());
  return {std::span<uint32_t>(bits, static_cast<size_t>(image_.width()) * image_.height()),
          image_.width(), image_.height()};
}

void PictureBox::RepaintNow() { repaint(ImageRect()); }

QRect PictureBox::ImageRect() const {
  return {PictureBorder, PictureBorder, image_.width(), image_.height()};
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int w = width(), h = height();
  for (int ring = 0; ring < PictureBorder && !ImageRect().contains(event->rect()); ++ring) {
    const int right = w - 1 - ring, bottom = h - 1 - ring;
    painter.fillRect(ring, ring, right - ring, 1, BorderRings[ring].TopLeft);
    painter.fillRect(ring, ring, 1, bottom - ring, BorderRings[ring].TopLeft);
    painter.fillRect(ring, bottom, right - ring + 1, 1, BorderRings[ring].BottomRight);
    painter.fillRect(right, ring, 1, bottom - ring + 1, BorderRings[ring].BottomRight);
  }
  // Scaled without smoothing where a logical pixel covers several device pixels.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(ImageRect(), image_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const int button = ButtonsCode(event->button());
  if (button != 0) Report(OnMouseDown, button, event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  Report(OnMouseMove, ButtonsCode(event->buttons()), event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const int button = ButtonsCode(event->button());
  if (button != 0) Report(OnMouseUp, button, event);
}

}  // namespace kstv::platform
