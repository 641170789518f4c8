// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Level Map": every screen of the level side by side, each as the Enemy
// Editor shows it (views/LevelMapView.h), scaled by the largest whole number
// that fits the window's height, scrolled sideways (by the wheel too). CurScreen is framed; a
// left press on a screen makes it current, as the Enemy Editor's scroll bar
// would; so do the arrow keys (the screen before or after), Home and End. Every change of the
// image's bytes draws the map again, so an edit in any window shows here at once. The window keeps
// the size the user gives it. What the map could not draw is said in its status line.
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

#include "game/EditHistory.h"
#include "platform/FixedWindow.h"

class QLabel;
class QScrollArea;

namespace kstv {

class MapScreens;
class WindowHost;
struct Program;

class LevelMap : public platform::FixedWindow {
  Q_OBJECT

 public:
  // The outer size it first opens with: three screens at scale 1, the scroll
  // bar and the status line, in the frame the designs measure.
  static constexpr QSize StartSize{3 * 256 + 8, 256 + 50 + 25};

  // Creates the window, hidden; it draws at its first Update.
  LevelMap(Program& program, WindowHost& host);
  ~LevelMap() override;

  // Every screen composed again from the image, CurScreen framed.
  void Update();
  // The frame moved to CurScreen, scrolled into view (after a screen update).
  void ShowCurrent();

  // What the map shows, unscaled (MapScreenSide x MapScreenSide per screen).
  const QImage& Map() const { return map_; }
  // Device-independent pixels per map pixel.
  int Scale() const { return scale_; }
  // The screen framed; none before the first Update.
  std::optional<int> Framed() const { return framed_; }
  // The status line's text.
  QString Status() const;
  // The widget the map is painted on.
  QWidget& MapPicture() const;

 public:
  // Left, Right, Home, End: the screen before, after, the first, the last.
  bool KeyDownTaken(int keyCode, int shift) override;

 protected:
  // The map's view resized: the scale that fits its height again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class MapPic;
  // The scale that fits the view's height, and the picture's size at it.
  void FitScale();
  void PressAt(QPoint at);
  void MakeCurrent(int screen);
  void HoverAt(std::optional<QPoint> at);
  std::optional<int> ScreenAt(QPoint at) const;
  void Say(const QString& text);
  // What the status line says with the pointer off the map.
  QString Resting() const;

  Program& program_;
  WindowHost& host_;
  QScrollArea* scroll_;
  MapPic* pic_;
  QLabel* status_;
  std::unique_ptr<MapScreens> screens_;  // made at the first Update
  QImage map_;
  int scale_ = 1;
  std::optional<int> framed_;
  QString failure_;  // what the last drawing could not draw
  BytesListener changes_;
};

}  // namespace kstv
