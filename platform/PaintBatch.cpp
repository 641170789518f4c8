/*
 * Holds the pictures' repaints for the batch's lifetime, then merges the released bands by window
 * and repaints each window once.
 */
#include "platform/PaintBatch.h"

#include <QHash>
#include <QRegion>

#include "platform/PictureBox.h"

namespace kstv::platform {

PaintBatch::PaintBatch(QList<PictureBox*> pictures) {
  for (PictureBox* picture : pictures) {
    picture->HoldRepaints();
    pictures_.push_back(picture);
  }
}

PaintBatch::~PaintBatch() {
  // One repaint of each window's kept bands paints them all and flushes once.
  QHash<QWidget*, QRegion> kept;
  QList<QWidget*> order;
  for (PictureBox* picture : pictures_) {
    if (!picture) continue;
    const QRect band = picture->ReleaseRepaints();
    // Also empty while another batch still holds this picture: the last one to release it gets the
    // whole band.
    if (band.isEmpty()) continue;
    QWidget* window = picture->window();
    if (!kept.contains(window)) order.push_back(window);
    kept[window] += band.translated(picture->mapTo(window, QPoint(0, 0)));
  }
  for (QWidget* window : order) window->repaint(kept[window]);
}

}  // namespace kstv::platform
