// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PaintBatch.h"

#include <QHash>
#include <QPair>

#include "platform/PictureBox.h"

namespace kstv::platform {

PaintBatch::PaintBatch(QList<PictureBox*> pictures) {
  for (PictureBox* picture : pictures) {
    picture->HoldRepaints();
    pictures_.push_back(picture);
  }
}

PaintBatch::~PaintBatch() {
  // A repaint of the window would leave out the pictures: they are opaque
  // children, which Qt takes as painted already. So each picture's band is
  // marked, and the last picture of each window repaints at once: Qt then
  // paints every marked band of that window and flushes it once.
  QHash<QWidget*, QPair<PictureBox*, QRect>> last;
  QList<QWidget*> order;
  QList<PictureBox*> repainted;
  for (PictureBox* picture : pictures_) {
    if (!picture) continue;
    const QRect band = picture->ReleaseRepaints();
    if (band.isEmpty()) continue;
    repainted.push_back(picture);
    QWidget* window = picture->window();
    if (!last.contains(window))
      order.push_back(window);
    else
      last[window].first->update(last[window].second);
    last[window] = {picture, band};
  }
  for (QWidget* window : order) last[window].first->repaint(last[window].second);
  // A picture that kept no band may have an update pending, painted later.
  for (PictureBox* picture : repainted) picture->CheckRepainted();
}

}  // namespace kstv::platform
