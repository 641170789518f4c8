// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowPlaces.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "platform/FixedWindow.h"
#include "shell/FirstPlaces.h"

namespace kstv {

namespace {

// The window's outer size: its own, with the frame the main window has (a
// window not shown yet has none to ask for).
QSize OuterSize(const QWidget& window, const QWidget& main) {
  // Once shown, a window knows its real frame, so nothing needs estimating.
  if (window.isVisible()) return window.frameGeometry().size();
  // With an outer size of 816x639 and an inner one of 800x600 the frame adds 16x39. isEmpty()
  // holds if either part is zero or less, and then both are replaced.
  QSize frame = main.frameGeometry().size() - main.size();
  // The main window not framed yet: the frame the designs measure.
  if (frame.isEmpty()) frame = QSize(platform::FrameWidth, platform::FrameHeight);
  return window.size() + frame;
}

// A window the user may resize: its size is kept with its place.
bool Resizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

// "windows/…/NAME/size" beside "windows/…/NAME/pos".
QString SizeKey(const QString& name) {
  // PlaceKey's result ends in "pos", and these three letters are what is replaced. Changing that
  // ending means changing this too.
  QString key = WindowPlaces::PlaceKey(name);
  return key.replace(key.size() - 3, 3, "size");
}

const QScreen* ScreenOf(const QWidget& main) {
  return main.screen() ? main.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

// Defined here, where QSettings is a complete type, as destroying the owned settings requires.
WindowPlaces::WindowPlaces() = default;
WindowPlaces::~WindowPlaces() = default;

// Places remembered earlier in this run stay in memory and win over what the settings hold.
void WindowPlaces::UseSettings(std::unique_ptr<QSettings> settings) {
  settings_ = std::move(settings);
}

// The closing of a tracked window is seen in eventFilter; the window needs no code of its own for
// it.
void WindowPlaces::Track(QWidget& window) { window.installEventFilter(this); }

// The key holds the whole desktop's geometry and scale, so each arrangement of screens has its own
// places, and plugging a screen back in finds the old ones. It is worked out at each call, because
// the screens can change during a run.
QString WindowPlaces::PlaceKey(const QString& name) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return "windows/" + name + "/pos";
  const QRect desk = screen->virtualGeometry();
  // "1920x1080+0+0@100": a place kept at 200 % is not a place at 100 %.
  const QString layout = QString("%1x%2+%3+%4@%5")
                             .arg(desk.width())
                             .arg(desk.height())
                             .arg(desk.x())
                             .arg(desk.y())
                             .arg(qRound(screen->devicePixelRatio() * 100));
  return "windows/" + layout + "/" + name + "/pos";
}

// Memory first, then the settings. The place counts if the whole frame fits in one screen's
// available area; a window straddling two screens therefore gets none.
std::optional<QPoint> WindowPlaces::Remembered(const QString& name, QSize frame) const {
  const QString key = PlaceKey(name);
  std::optional<QPoint> place;
  if (const auto it = places_.find(key); it != places_.end())
    place = it->second;
  else if (settings_ && settings_->contains(key))
    place = settings_->value(key).toPoint();
  if (!place) return std::nullopt;
  const QRect where(*place, frame);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(where)) return place;
  return std::nullopt;  // the screen it was on is gone or smaller
}

std::optional<QSize> WindowPlaces::RememberedSize(const QString& name) const {
  const QString key = SizeKey(name);
  if (const auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  if (settings_ && settings_->contains(key)) {
    const QSize size = settings_->value(key).toSize();
    if (size.isValid()) return size;
  }
  return std::nullopt;
}

// Works out places without moving anything. With aroundShown, visible windows are obstacles and
// get no entry; without it, every tool window is planned afresh, hidden ones included. The result
// is empty without a screen or a list of tool windows.
std::map<QString, QPoint> WindowPlaces::Plan(const QWidget& main, bool aroundShown) const {
  std::map<QString, QPoint> plan;
  const QScreen* screen = ScreenOf(main);
  if (!screen || !toolWindows_) return plan;
  const std::vector<ToolWindow> windows = toolWindows_();
  std::vector<QRect> shown;
  for (const ToolWindow& w : windows)
    if (aroundShown && w.Window && w.Window->isVisible())
      shown.push_back(w.Window->frameGeometry());
  // The designed windows first, then the later ones around them.
  for (const bool later : {false, true}) {
    // names and sizes run in parallel, and FirstPlaces must return one place for each size in the
    // same order.
    std::vector<QString> names;
    std::vector<QSize> sizes;
    for (const ToolWindow& w : windows) {
      if (w.Later != later || (aroundShown && w.Window && w.Window->isVisible())) continue;
      names.push_back(w.Name);
      sizes.push_back(w.Window ? OuterSize(*w.Window, main) : w.Designed);
    }
    const std::vector<QPoint> places =
        FirstPlaces(main.frameGeometry(), sizes, screen->availableGeometry(), shown);
    for (size_t i = 0; i < names.size(); ++i) {
      plan[names[i]] = places[i];
      // Each planned window becomes an obstacle for the second round, so later windows don't cover
      // the designed ones.
      shown.emplace_back(places[i], sizes[i]);
    }
  }
  return plan;
}

void WindowPlaces::PlaceToolWindow(QWidget& window, const QWidget& main) {
  // The size comes first, because the fit test and the plan below both measure the window. A
  // stored 250x400 with a minimum of 300x200 becomes 300x400.
  if (Resizable(window))
    if (const auto size = RememberedSize(window.objectName()))
      window.resize(size->expandedTo(window.minimumSize()).boundedTo(window.maximumSize()));
  if (const auto place = Remembered(window.objectName(), OuterSize(window, main))) {
    window.move(*place);
    return;
  }
  // No usable place is remembered, so the window goes to a free spot among those now visible.
  const std::map<QString, QPoint> plan = Plan(main, true);
  if (const auto it = plan.find(window.objectName()); it != plan.end()) window.move(it->second);
}

// Forgets the kept places and sizes for the present screens and moves the visible windows to the
// plan. Hidden ones find no remembered place when next opened and are planned then. Sizes of open
// windows stay as they are.
void WindowPlaces::Arrange(const QWidget& main) {
  const std::map<QString, QPoint> plan = Plan(main, false);
  if (!toolWindows_) return;
  for (const ToolWindow& w : toolWindows_()) {
    for (const QString& key : {PlaceKey(w.Name), SizeKey(w.Name)}) {
      places_.erase(key);
      sizes_.erase(key);
      if (settings_) settings_->remove(key);
    }
    if (const auto it = plan.find(w.Name); it != plan.end() && w.Window && w.Window->isVisible())
      w.Window->move(it->second);
  }
  if (settings_) settings_->sync();
}

void WindowPlaces::PlaceMainWindow(QWidget& main) {
  // Without a place that still fits, the window is left where it is.
  if (const auto place = Remembered(main.objectName(), main.size())) main.move(*place);
}

void WindowPlaces::Remember(const QWidget& window) {
  // The frame's corner, not the content's, since that is what move() sets for a top-level window;
  // storing the other would shift the window by its frame at each reopening.
  const QPoint place = window.frameGeometry().topLeft();
  const QString key = PlaceKey(window.objectName());
  places_[key] = place;
  if (settings_) settings_->setValue(key, place);
  if (!Resizable(window)) return;
  sizes_[SizeKey(window.objectName())] = window.size();
  if (settings_) settings_->setValue(SizeKey(window.objectName()), window.size());
}

// Runs before the window handles the event, while its geometry is still that of the screen. A
// hidden window can receive a close too, and its position then says nothing about the user's
// choice, so it is skipped. The base class's result lets the close go on.
bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window->isVisible()) Remember(*window);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kstv
