// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kstv::platform {

namespace {

// Sees every paint of the application: a window whose children cover it
// paints only them.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(const QList<QWidget*>& windows) : waiting_(windows) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    if (waiting_.removeAll(static_cast<QWidget*>(watched)->window()) > 0 && waiting_.isEmpty())
      // The rest of the window's paint and its flush to the screen follow in
      // the same turn of the event loop; the next turn starts after them.
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    return false;
  }

 private:
  QList<QWidget*> waiting_;
};

}  // namespace

void ExitOnceAllPainted(const QList<QWidget*>& windows) {
  if (windows.isEmpty()) return;
  // Lives until the process ends, as the application's child.
  (new PaintWatcher(windows))->setParent(QCoreApplication::instance());
}

}  // namespace kstv::platform
