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
    bool SlideVertically;  // beside it a window moves up or down into the area, below it sideways
  };
  const std::array<Side, 3> sides{{
      {{main.right() + 1 + Gap, main.top()}, true},
      {{main.left() - Gap - size.width(), main.top()}, true},
      {{main.left(), main.bottom() + 1 + Gap}, false},
  }};
  for (const Side& side : sides)
    for (int k = 0; k < CascadeSteps; ++k) {
      const QPoint step(side.Corner.x() < main.left() ? -Step * k : Step * k, Step * k);
      const QRect r = SlidIn(QRect(side.Corner + step, size), avail, side.SlideVertically);
      if (avail.contains(r) && !r.intersects(main) &&
          std::find(taken.begin(), taken.end(), r.topLeft()) == taken.end())
        return r.topLeft();
    }
  // No room beside it on this screen: as near the main window as fits.
  const QRect r = SlidIn(SlidIn(QRect(sides[0].Corner, size), avail, true), avail, false);
  return r.topLeft();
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
