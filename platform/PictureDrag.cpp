// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureDrag.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace kstv::platform {

PictureDrag::PictureDrag(QWidget& picture, std::function<void(int, QPointF)> ended)
    : picture_(picture), ended_(std::move(ended)) {}

PictureDrag::~PictureDrag() { Stop(); }

void PictureDrag::Begin(int buttons, QPointF at) {
  buttons_ = buttons;
  at_ = at;
  if (open_) return;
  open_ = true;
  QCoreApplication::instance()->installEventFilter(this);
}

void PictureDrag::Released() { Stop(); }

void PictureDrag::Stop() {
  if (!std::exchange(open_, false)) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool PictureDrag::Ends(const QObject* watched, const QEvent* event) const {
  // Qt hands each input event to the window first, then to the widget.
  if (!watched->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(watched);
  const QWidget* window = picture_.window();
  switch (event->type()) {
    case QEvent::MouseMove:
      return widget != &picture_ ||
             static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton;
    case QEvent::MouseButtonRelease:
      return widget != &picture_;  // the picture's own ends the drag as a release
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      return true;
    case QEvent::FocusIn:
      // The window a click activates takes the focus back: that is no end.
      return widget->window() != window;
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
      return widget == window;
    default:
      return false;
  }
}

bool PictureDrag::eventFilter(QObject* watched, QEvent* event) {
  if (open_ && Ends(watched, event)) {
    Stop();
    if (ended_) ended_(buttons_, at_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kstv::platform
