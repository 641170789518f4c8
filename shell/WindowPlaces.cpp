// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowPlaces.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <array>

namespace kstv {

namespace {

constexpr int Gap = 8;    // between the main window and a tool window
constexpr int Step = 24;  // from one first place to the next
constexpr int CascadeSteps = 12;

QString Key(const QString& name) { return "windows/" + name + "/pos"; }

// The window's outer size: its own, with the frame the main window has (a
// window not shown yet has none to ask for).
QSize OuterSize(const QWidget& window, const QWidget& main) {
  return window.size() + (main.frameGeometry().size() - main.size());
}

// r moved along one axis into avail, where it reaches beyond it.
QRect SlidIn(QRect r, const QRect& avail, bool vertically) {
  if (vertically) {
    if (r.bottom() > avail.bottom()) r.moveBottom(avail.bottom());
    if (r.top() < avail.top()) r.moveTop(avail.top());
  } else {
    if (r.right() > avail.right()) r.moveRight(avail.right());
    if (r.left() < avail.left()) r.moveLeft(avail.left());
  }
  return r;
}

}  // namespace

WindowPlaces::WindowPlaces() = default;
WindowPlaces::~WindowPlaces() = default;

void WindowPlaces::UseSettings(std::unique_ptr<QSettings> settings) {
  settings_ = std::move(settings);
}

void WindowPlaces::Track(QWidget& window) { window.installEventFilter(this); }

QPoint WindowPlaces::BesidePlace(const QRect& main, QSize size, const QRect& avail,
                                 const std::vector<QPoint>& taken) {
  struct Side {
    QPoint Corner;         // of the first window on that side
    QPoint Step;           // to the next
    bool SlideVertically;  // beside it a window moves up or down into the area, below it sideways
  };
  const std::array<Side, 4> sides{{
      {{main.right() + 1 + Gap, main.top()}, {Step, Step}, true},
      {{main.left() - Gap - size.width(), main.top()}, {-Step, Step}, true},
      {{main.left(), main.bottom() + 1 + Gap}, {Step, Step}, false},
      {{main.left(), main.top() - Gap - size.height()}, {Step, -Step}, false},
  }};
  for (const Side& side : sides)
    for (int k = 0; k < CascadeSteps; ++k) {
      const QRect r = SlidIn(QRect(side.Corner + k * side.Step, size), avail, side.SlideVertically);
      if (avail.contains(r) && !r.intersects(main) &&
          std::find(taken.begin(), taken.end(), r.topLeft()) == taken.end())
        return r.topLeft();
    }
  // No room beside it on this screen: of the places beside it moved into the
  // area, the one that covers least of the main window.
  QRect best;
  int64_t covered = -1;
  for (const Side& side : sides) {
    const QRect r = SlidIn(SlidIn(QRect(side.Corner, size), avail, true), avail, false);
    const QRect over = r.intersected(main);
    const int64_t area = over.isEmpty() ? 0 : int64_t{over.width()} * over.height();
    if (covered < 0 || area < covered) best = r, covered = area;
  }
  return best.topLeft();
}

std::optional<QPoint> WindowPlaces::Remembered(const QString& name, QSize frame) const {
  std::optional<QPoint> place;
  if (const auto it = places_.find(name); it != places_.end())
    place = it->second;
  else if (settings_ && settings_->contains(Key(name)))
    place = settings_->value(Key(name)).toPoint();
  if (!place) return std::nullopt;
  const QRect where(*place, frame);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(where)) return place;
  return std::nullopt;  // the screen it was on is gone or smaller
}

void WindowPlaces::PlaceToolWindow(QWidget& window, const QWidget& main) {
  const QSize outer = OuterSize(window, main);
  if (const auto place = Remembered(window.objectName(), outer)) {
    window.move(*place);
    return;
  }
  const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QPoint place =
      BesidePlace(main.frameGeometry(), outer, screen->availableGeometry(), given_);
  given_.push_back(place);
  window.move(place);
}

void WindowPlaces::PlaceMainWindow(QWidget& main) {
  if (const auto place = Remembered(main.objectName(), main.size())) main.move(*place);
}

void WindowPlaces::Remember(const QWidget& window) {
  const QPoint place = window.frameGeometry().topLeft();
  places_[window.objectName()] = place;
  if (!settings_) return;
  settings_->setValue(Key(window.objectName()), place);
  settings_->sync();
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window->isVisible()) Remember(*window);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kstv
