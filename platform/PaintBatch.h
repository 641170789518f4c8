// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The repaints of several blits in one synchronous paint per window: while a
// batch lives, its pictures keep their repaints; when it ends, each window
// paints the bands its pictures kept at once. A palette tick blits each
// picture once per changed slot, an Update several pictures of a window: each
// repaint painted and flushed the window on its own.
#include <QList>
#include <QPointer>

namespace kstv::platform {

class PictureBox;

class PaintBatch {
 public:
  explicit PaintBatch(QList<PictureBox*> pictures);
  ~PaintBatch();
  PaintBatch(const PaintBatch&) = delete;
  PaintBatch& operator=(const PaintBatch&) = delete;

 private:
  QList<QPointer<PictureBox>> pictures_;  // a picture may close with its window
};

}  // namespace kstv::platform
