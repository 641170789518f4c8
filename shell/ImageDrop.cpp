// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ImageDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "shell/PathText.h"

namespace kstv {

namespace {

// The one local file a drag carries; none for text, remote files or several files.
std::optional<std::filesystem::path> DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return PathOf(urls.front().toLocalFile());
}

}  // namespace

ImageDrop::ImageDrop(Open open) : open_(std::move(open)) {}

void ImageDrop::Watch(QWidget& window) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

bool ImageDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (DroppedFile(drag->mimeData())) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const auto file = DroppedFile(drop->mimeData());
      if (!file) return true;
      drop->acceptProposedAction();
      // After the drop's own handling: opening closes the tool windows, this one perhaps.
      QMetaObject::invokeMethod(
          this, [this, image = *file] { open_(image); }, Qt::QueuedConnection);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace kstv
