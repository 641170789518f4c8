// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window with a fixed single border and no minimise or maximise
// box. Controls are placed on Client() at their designed pixel positions (the
// client area starts below the menu bar, as the designs measure it). With key
// preview on, key-downs reach KeyDown before the focused control sees them.
#include <QWidget>

class QMenuBar;
class QStatusBar;

namespace kstv::platform {

class Guard;

// The frame and caption a designed outer size includes, in pixels.
constexpr int FrameWidth = 6;
constexpr int FrameHeight = 25;

class FixedWindow : public QWidget {
  Q_OBJECT

 public:
  // outerSize: the designed outer size in pixels (frame and caption included).
  FixedWindow(const QString& caption, QSize outerSize);
  ~FixedWindow() override;

  // The area controls are placed on, in client pixel coordinates.
  QWidget* Client() const { return client_; }
  // The menu bar above the client area, created on first use.
  QMenuBar* MenuBar();
  // The status bar below the client area, created on first use (before
  // FixSize: the window grows by its height).
  QStatusBar* StatusBar();
  // Fixes the window's size: the designed client size (the outer size less the
  // frame and the menu bar), grown where a control of the design reaches beyond
  // it. Call once the controls and the menu are placed.
  void FixSize();
  // Instead of FixSize, for a window whose contents follow its size: the
  // user may resize and maximise it, the client taking all of it, down to
  // smallestClient.
  void LetResize(QSize smallestClient);

  // Key-downs of this window and its controls go to KeyDown first, run
  // through guard when one is given (a failure goes to its sink).
  void SetKeyPreview(bool on, const Guard* guard = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The key-down handler, with the key's code (33 Page Up, 34 Page Down, 35 End,
  // 36 Home, ...); with key preview on it runs before any control sees the key.
  virtual void KeyDown(int keyCode);
  // The same with the shift keys held (1 Shift, 2 Ctrl, 4 Alt): whether the
  // window takes the key for itself, so that the focused control never sees
  // it. By default KeyDown(keyCode), and the control sees the key too.
  virtual bool KeyDownTaken(int keyCode, int shift);

 private:
  QSize designedClient_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  bool keyPreview_ = false;
  const Guard* keyGuard_ = nullptr;
};

// The key code a key-down reports for a Qt key, 0 for keys without one.
int KeyCodeOf(int qtKey);
// The shift code of modifiers held: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftCodeOf(Qt::KeyboardModifiers modifiers);

}  // namespace kstv::platform
