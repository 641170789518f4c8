// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo editor with tool windows opened through the main window and shown:
// the image's bytes and what changed in them, what the windows have flushed
// of their pictures, and undo and redo with the keys, checked against both;
// a failure the editor's guard caught fails the test at the session's end.
#include <QImage>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/Program.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/TestEditor.h"

class QWidget;

namespace kstv::test {

// What the screen shows of every picture of the open tool windows, as each
// window has flushed it (no paint of its own), by "Window.picture".
using ShownPictures = std::map<std::string, QImage>;

struct ShownSession {
  DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  Program& p = editor.Prog();

  // The main window and the named tool windows shown, each exposed.
  explicit ShownSession(std::vector<std::string> windows);
  // Every session ends with no failure caught by the editor's guard.
  ~ShownSession();
  ShownSession(const ShownSession&) = delete;
  ShownSession& operator=(const ShownSession&) = delete;

  std::vector<uint8_t> Bytes() const;
  // The bytes that differ from before: offset -> the byte now.
  std::map<FileOffset, uint8_t> Changes(const std::vector<uint8_t>& before) const;
  // After the event loop has turned, as the user sees the screen: the
  // overlays (frames, the hover cell) repaint there.
  ShownPictures Shown();
  // The name of the step an undo would take back, empty when none.
  std::string UndoName() const;

  // Ctrl+Z in w gives back the bytes was and the pictures before; Ctrl+Y the
  // bytes and pictures of now.
  void ExpectUndoAndRedo(QWidget& w, const std::vector<uint8_t>& was, const ShownPictures& before);
  // Each picture of want is the same in now.
  static void ExpectSame(const ShownPictures& now, const ShownPictures& want, const char* when);

 private:
  std::vector<std::string> windows_;
};

}  // namespace kstv::test
