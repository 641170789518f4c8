// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/FixedWindow.h"
#include "platform/RepaintCheck.h"
#include "render/Cells.h"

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

int ButtonsCode(Qt::MouseButtons buttons) {
  int code = 0;
  for (const auto& [button, value] : ButtonCodes)
    if (buttons & button) code |= value;
  return code;
}

QPointF Inside(const QMouseEvent* event) {
  return event->position() - QPointF(PictureBorder, PictureBorder);
}

void Report(const PictureBox::MouseHandler& handler, int button, const QMouseEvent* event) {
  if (!handler) return;
  const QPointF inside = Inside(event);
  handler(button, ShiftCodeOf(event->modifiers()), inside.x(), inside.y());
}

// The overlays' colours: bright against the game's graphics and apart from the
// designed grey selection box.
const QColor HoverColour(255, 255, 0);
const QColor SelectionColour(0, 255, 255);
// Half over what lies beneath: the cell is still recognisable, and plainly set apart.
const QColor GreyedColour(96, 96, 96, 176);
const QColor UsesColour(255, 0, 255);

// A one-pixel outline on the pixels of rect's edges.
void Outline(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.fillRect(rect.left(), rect.top(), rect.width(), 1, colour);
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, colour);
  painter.fillRect(rect.left(), rect.top(), 1, rect.height(), colour);
  painter.fillRect(rect.right(), rect.top(), 1, rect.height(), colour);
}

}  // namespace

PictureBox::PictureBox(PictureDesign design, QWidget* parent)
    : QWidget(parent),
      design_(design),
      image_(std::max(design.InsideWidth(), 0), std::max(design.InsideHeight(), 0),
             QImage::Format_RGB32),
      drag_(*this, [this](int buttons, QPointF at) {
        if (OnMouseUp) OnMouseUp(buttons, 0, at.x(), at.y());
      }) {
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

void PictureBox::RepaintNow() { RepaintBand(ImageRect()); }

void PictureBox::RepaintRows(std::span<const RowRun> runs) {
  if (runs.empty()) return;
  // One band from the first row to the last: a region of several rectangles
  // takes the painter's clipped path, which made a palette tick on the shown
  // windows three times as slow.
  const int first = runs.front().First, end = runs.back().First + runs.back().Count;
  RepaintBand(QRect(PictureBorder, PictureBorder + first, image_.width(), end - first));
}

void PictureBox::RepaintBand(const QRect& rect) {
  const QRect band = rect & ImageRect();
  if (holds_ > 0)
    held_ |= band;
  else {
    repaint(band);
    CheckRepainted();
  }
}

void PictureBox::CheckRepainted() {
  if (PaintChecks()) CheckRepaint(*this, PaintedWhole(), Name());
}

QImage PictureBox::PaintedWhole() const {
  const qreal ratio = devicePixelRatioF();
  QImage whole(QSizeF(size() * ratio).toSize(), QImage::Format_RGB32);
  whole.setDevicePixelRatio(ratio);
  QPainter painter(&whole);
  Paint(painter, rect());
  return whole;
}

std::string PictureBox::Name() const {
  return (window()->objectName() + "." + objectName()).toStdString();
}

void PictureBox::HoldRepaints() { ++holds_; }

QRect PictureBox::ReleaseRepaints() {
  if (holds_ == 0 || --holds_ > 0) return {};
  return std::exchange(held_, QRect());
}

QRect PictureBox::ImageRect() const {
  return {PictureBorder, PictureBorder, image_.width(), image_.height()};
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Paint(painter, event->rect());
}

void PictureBox::Paint(QPainter& painter, const QRect& rect) const {
  const int w = width(), h = height();
  for (int ring = 0; ring < PictureBorder && !ImageRect().contains(rect); ++ring) {
    const int right = w - 1 - ring, bottom = h - 1 - ring;
    painter.fillRect(ring, ring, right - ring, 1, BorderRings[ring].TopLeft);
    painter.fillRect(ring, ring, 1, bottom - ring, BorderRings[ring].TopLeft);
    painter.fillRect(ring, bottom, right - ring + 1, 1, BorderRings[ring].BottomRight);
    painter.fillRect(right, ring, 1, bottom - ring + 1, BorderRings[ring].BottomRight);
  }
  // Scaled without smoothing where a logical pixel covers several device pixels.
  // Only the part to be painted, at its own size.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect part = rect & ImageRect();
  if (!part.isEmpty())
    painter.drawImage(part, image_, part.translated(-PictureBorder, -PictureBorder));
  if (!greyed_.empty() || !framed_.empty()) PaintGreyed(painter);
  if (overlaysShown_) PaintOverlays(painter);
}

void PictureBox::PaintGreyed(QPainter& painter) const {
  painter.save();
  painter.setClipRect(ImageRect());
  painter.translate(PictureBorder, PictureBorder);
  for (const QRect& cell : greyed_) painter.fillRect(cell, GreyedColour);
  for (const QRect& cell : framed_) {
    Outline(painter, cell, UsesColour);
    Outline(painter, cell.adjusted(1, 1, -1, -1), UsesColour);
  }
  painter.restore();
}

void PictureBox::SetFramedCells(std::vector<QRect> cells) {
  if (cells == framed_) return;
  framed_ = std::move(cells);
  update(ImageRect());
}

void PictureBox::SetGreyedCells(std::vector<QRect> cells) {
  if (cells == greyed_) return;
  greyed_ = std::move(cells);
  update(ImageRect());
}

void PictureBox::PaintOverlays(QPainter& painter) const {
  painter.setClipRect(ImageRect());
  painter.translate(PictureBorder, PictureBorder);
  // Just outside the pieces, so that the outline hides none of them.
  if (selection_) Outline(painter, selection_->adjusted(-1, -1, 1, 1), SelectionColour);
  if (hoverCell_) Outline(painter, *hoverCell_, HoverColour);
}

void PictureBox::SetOverlaysShown(bool shown) {
  if (shown == overlaysShown_) return;
  overlaysShown_ = shown;
  update(ImageRect());
}

void PictureBox::SetHoverCells(QSize cell, QSize area) {
  hoverCellSize_ = cell;
  hoverArea_ = area;
  HoverAt(std::nullopt);
}

void PictureBox::SetSelectionOutline(std::optional<QRect> rect) {
  if (rect == selection_) return;
  UpdateOverlay(selection_);
  selection_ = rect;
  UpdateOverlay(selection_);
}

void PictureBox::HoverAt(std::optional<QPointF> at) {
  std::optional<QRect> cell;
  if (at && !hoverCellSize_.isEmpty()) {
    const int w = hoverCellSize_.width(), h = hoverCellSize_.height();
    const int col = CellOf(at->x(), w), row = CellOf(at->y(), h);
    // Checked before the cell's pixels are computed: a far-off pointer's cell would overflow.
    if (col >= 0 && row >= 0 && col < hoverArea_.width() / w && row < hoverArea_.height() / h)
      cell = QRect(PixelOf(col, w), PixelOf(row, h), w, h);
  }
  if (cell == hoverCell_) return;
  UpdateOverlay(hoverCell_);
  hoverCell_ = cell;
  UpdateOverlay(hoverCell_);
}

void PictureBox::UpdateOverlay(const std::optional<QRect>& rect) {
  if (rect && overlaysShown_)
    update(rect->adjusted(-1, -1, 1, 1).translated(PictureBorder, PictureBorder) & ImageRect());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const int button = ButtonsCode(event->button());
  if (button == 0) return;
  // Begun first, so that what the handler shows (a failure's message box) ends it.
  if (OnMouseUp) drag_.Begin(button, Inside(event));
  Report(OnMouseDown, button, event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const int buttons = ButtonsCode(event->buttons());
  const QPointF inside = Inside(event);
  if (buttons != 0 && OnMouseUp) {
    if (drag_.Open())
      drag_.MovedTo(inside);
    else
      drag_.Begin(buttons, inside);
  }
  Report(OnMouseMove, buttons, event);
  HoverAt(inside);
  if (QRectF(QPointF(0, 0), QSizeF(image_.size())).contains(inside))
    emit PointerAt(inside.x(), inside.y());
}

void PictureBox::leaveEvent(QEvent* event) {
  HoverAt(std::nullopt);
  QWidget::leaveEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const int button = ButtonsCode(event->button());
  if (button == 0) return;
  drag_.Released();
  Report(OnMouseUp, button, event);
}

}  // namespace kstv::platform
