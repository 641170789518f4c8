// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seeded random session of a user on the editor's shown windows, with real
// input events: clicks, drags, hovers, typed fields, spinners, scrolls, wheel
// turns, keys, palette ticks between them, undo and redo, level changes,
// overlays on and off, windows closed and opened again. After each action,
// with the event loop drained, every shown window's flushed pixels are
// compared with the window painted whole, and every shown surface's picture
// with the surface converted whole.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/uisupport/TestEditor.h"

class QWidget;

namespace kstv::test {

class ScreenSession {
 public:
  explicit ScreenSession(uint32_t seed);
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Runs actions actions, checking after each; the first difference found,
  // as "seed S, action I (what it was): picture: pixel" with the actions
  // before it, or none.
  std::optional<std::string> Run(int actions);

 private:
  struct ActionRow;
  static const std::vector<ActionRow>& Actions();

  // Every tool window opened through the main window, each on a place of its
  // own so that none covers another (on X the screen shows only the top one).
  void OpenAll();
  void Arrange();
  void Drain();
  // The first difference on the shown windows, described.
  std::optional<std::string> Check();

  QWidget* Window(const char* name);
  QWidget* ShownWindow(const char* name);
  template <class W>
  W* Child(const char* window, const char* child);
  // A random point inside widget's rectangle (logical pixels), or of a picture's image.
  QPoint Anywhere(const QWidget& widget);
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
  // The keys to the window's focused control, as the user types them.
  void Keys(QWidget& window, int key, int modifiers);
  void Wheel(QWidget& widget, int steps);

  // The actions; each says what it did (for the report), empty when it could not run.
  std::string PictureClick(const char* window, const char* picture);
  std::string PictureDrag(const char* window, const char* picture);
  std::string PictureHover(const char* window, const char* picture);
  std::string EnemyDrag();
  std::string EnemySnap();
  std::string PaletteClick();
  std::string ListClick(const char* window, const char* list);
  std::string ListWheel();
  std::string ScrollClick(const char* window, const char* bar);
  // A click on a screen of the Level Map, where it shows.
  std::string MapClick();
  std::string ScrollWheel(const char* window, const char* bar);
  std::string TypedField();
  std::string Spinner();
  std::string DumpKey();
  std::string DumpButton();
  std::string Ticks();
  std::string UndoRedo();
  std::string LevelChange();
  std::string Overlays();
  std::string CloseAndOpen();

  uint32_t seed_;
  std::mt19937 rng_;
  DemoEditor editor_;
  KSTV_Main& main_;
  std::vector<std::string> done_;
  int oldFlashTime_;
};

}  // namespace kstv::test
