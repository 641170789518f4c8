// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture control: a fixed-size widget with a 2-pixel sunken border that
// shows its persistent 32-bit image and repaints from it, and reports
// mouse-down, mouse-move and mouse-up in picture pixels. Over the image it
// paints the overlays: the cell under the pointer and a selection's outline,
// never into the image, so the image stays what the drawing wrote.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/PictureDrag.h"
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
  // Its window's object name and its own: "TSATable.tsapic".
  std::string Name() const override;
  ImageBitmap PersistentImage() override;
  // Repaints the image (or its rows) now; the border, which never changes, is
  // left as it is.
  void RepaintNow() override;
  void RepaintRows(std::span<const RowRun> runs) override;

  // While held (PaintBatch), repaints are kept as one band instead of painting;
  // the last release returns that band (widget pixels), empty when none.
  void HoldRepaints();
  QRect ReleaseRepaints();
  // With the paint checks on, what the window holds of the picture after a
  // repaint against the picture painted whole; an abort at a difference.
  void CheckRepainted();
  // The picture painted whole from its state, at device pixels.
  QImage PaintedWhole() const;

  // The button pressed.
  MouseHandler OnMouseDown;
  // The buttons held, 0 when none; moves arrive without a button too, and
  // keep arriving while a button is held after the pointer has left.
  MouseHandler OnMouseMove;
  // The button released (the end of a press, and of a drag's edit step).
  // A picture with this handler tracks its drags (platform/PictureDrag.h):
  // a drag that ends otherwise is reported as a release at its last place,
  // with the buttons it began with.
  MouseHandler OnMouseUp;

  // Whether the overlays are painted (they are at first).
  void SetOverlaysShown(bool shown);
  bool OverlaysShown() const { return overlaysShown_; }
  // The cells outlined under the pointer: cell-sized from the image's
  // top-left, within its first area pixels (an empty cell: none).
  void SetHoverCells(QSize cell, QSize area);
  // The selection's outline around rect (image pixels, both corners
  // included); none: no outline.
  void SetSelectionOutline(std::optional<QRect> rect);
  // The cells greyed over the image (image pixels): what "Show Unused"
  // marks, painted whatever the overlays' switch says; empty: none.
  void SetGreyedCells(std::vector<QRect> cells);
  // The cells framed over the image (image pixels): the users "Show Uses"
  // marks, painted whatever the overlays' switch says; empty: none.
  void SetFramedCells(std::vector<QRect> cells);
  // The cell outlined under the pointer, in image pixels; none when the
  // pointer is off the cells.
  std::optional<QRect> HoverCell() const { return hoverCell_; }

 signals:
  // The pointer moved to (x, y), in the image's pixels, over the image.
  void PointerAt(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Where the image lies, inside the border.
  QRect ImageRect() const;
  // The border where rect reaches it, the image's part in rect, the overlays.
  void Paint(QPainter& painter, const QRect& rect) const;
  void PaintOverlays(QPainter& painter) const;
  void PaintGreyed(QPainter& painter) const;
  // The hover cell becomes the one at image point at (none when off the cells).
  void HoverAt(std::optional<QPointF> at);
  // Repaints the part of the widget an overlay rectangle (image pixels) covers.
  void UpdateOverlay(const std::optional<QRect>& rect);
  // Repaints rect (widget pixels, clipped to the image) now, or keeps it while held.
  void RepaintBand(const QRect& rect);

  PictureDesign design_;
  QImage image_;  // Format_RGB32, InsideWidth x InsideHeight
  bool overlaysShown_ = true;
  QSize hoverCellSize_, hoverArea_;
  std::optional<QRect> hoverCell_;
  std::optional<QRect> selection_;
  std::vector<QRect> greyed_, framed_;
  int holds_ = 0;
  QRect held_;  // the repaints kept while held
  PictureDrag drag_;
};

}  // namespace kstv::platform
