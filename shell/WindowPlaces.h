// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows appear. A tool window shown for the first time goes beside
// the main window: to its right, each next one a step further down and right,
// inside the screen's available area, never over the main window (to its left,
// below or above it when the right has no room; on a screen with no room on
// any side, where it covers least of it). A window's place is remembered when
// it closes and given back when it opens again, also in later runs when
// settings are given, if it still fits on a screen. Without settings (the
// export tool) places last for the run only and nothing is read or written.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSettings;
class QWidget;

namespace kstv {

class WindowPlaces : public QObject {
  Q_OBJECT

 public:
  WindowPlaces();
  ~WindowPlaces() override;

  // Places are read from and written to settings from now on.
  void UseSettings(std::unique_ptr<QSettings> settings);

  // Remembers the place of window (by its object name) whenever it closes
  // while shown.
  void Track(QWidget& window);
  // Before a tracked tool window is shown: its remembered place, or the
  // first place beside main.
  void PlaceToolWindow(QWidget& window, const QWidget& main);
  // Before the main window is shown: its remembered place, if any (else the
  // system places it).
  void PlaceMainWindow(QWidget& main);
  // Remembers where window is now: its frame's top-left corner.
  void Remember(const QWidget& window);

  // The first place (top-left corner) of a window of outer size `size` beside
  // the main window's frame, inside avail, at none of the corners taken.
  static QPoint BesidePlace(const QRect& main, QSize size, const QRect& avail,
                            const std::vector<QPoint>& taken);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QPoint> Remembered(const QString& name, QSize frame) const;

  std::unique_ptr<QSettings> settings_;
  std::map<QString, QPoint> places_;  // this run's, by window name
  std::vector<QPoint> given_;         // first places given so far
};

}  // namespace kstv
