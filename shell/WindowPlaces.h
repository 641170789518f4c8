// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows appear. A tool window shown for the first time takes its
// first place around the main window (shell/FirstPlaces.h: all the tool
// windows planned at once, none covering another or the main window while
// the screen has room). A window's place is remembered when it closes and
// given back when it opens again, also in later runs when settings are given:
// places are kept per screen layout and scale, and one is given back only
// where it still fits on a screen. "Arrange Windows" puts the tool windows
// back at their first places. A window the user may resize keeps its size
// the same way. Without settings (the export tool) places last
// for the run only and nothing is read or written.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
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
  // Every tool window by name, with the window where it exists: the first
  // places are planned with all their outer sizes (a window not made yet by
  // its designed size). Those planned Later take the places left around the
  // others', whose places they never change.
  struct ToolWindow {
    QString Name;
    QSize Designed;
    QWidget* Window;
    bool Later = false;
  };
  using ToolWindows = std::function<std::vector<ToolWindow>()>;
  WindowPlaces();
  ~WindowPlaces() override;

  void SetToolWindows(ToolWindows windows) { toolWindows_ = std::move(windows); }
  // Places are read from and written to settings from now on.
  void UseSettings(std::unique_ptr<QSettings> settings);

  // Remembers the place of window (by its object name) whenever it closes
  // while shown.
  void Track(QWidget& window);
  // Before a tracked tool window is shown: its remembered size where it
  // keeps one, and its remembered place, or its first place around main.
  void PlaceToolWindow(QWidget& window, const QWidget& main);
  // Each shown tool window moved to its first place, and the places
  // remembered for the others forgotten.
  void Arrange(const QWidget& main);
  // Before the main window is shown: its remembered place, if any (else the
  // system places it).
  void PlaceMainWindow(QWidget& main);
  // Remembers where window is now: its frame's top-left corner, and its size
  // when the user may change it. Settings write it back when the event loop
  // next turns (and when they end), not at once: a change of level closes
  // every window.
  void Remember(const QWidget& window);

  // The settings key of name's place on the screens as they are now: the
  // virtual desktop's geometry and the scale are part of it.
  static QString PlaceKey(const QString& name);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QPoint> Remembered(const QString& name, QSize frame) const;
  std::optional<QSize> RememberedSize(const QString& name) const;
  // The first place of each tool window, by name: of every one, or (aroundShown)
  // of those not shown, around those that are.
  std::map<QString, QPoint> Plan(const QWidget& main, bool aroundShown) const;

  ToolWindows toolWindows_;
  std::unique_ptr<QSettings> settings_;
  std::map<QString, QPoint> places_;  // this run's, by place key
  std::map<QString, QSize> sizes_;    // this run's, by size key
};

}  // namespace kstv
