// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tool window that shows surfaces. Its load handler creates the surfaces the
// surface table (game/Program.h) says it creates, each for the picture the
// table names; the palette timer finds here the picture a surface shows on.
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "game/Clip.h"
#include "game/EditHistory.h"
#include "game/Program.h"
#include "platform/FixedWindow.h"

namespace kstv {

class WindowHost;

namespace platform {
class PictureBox;
}

class SurfaceWindow : public platform::FixedWindow {
  Q_OBJECT

 public:
  using FixedWindow::FixedWindow;

  // The picture surface id is made for and, when the table says so, shows on;
  // std::logic_error for a surface the window does not create.
  platform::PictureBox& PictureOf(SurfaceId id) const;
  // The record Edit -> Copy takes from the window and Edit -> Paste writes
  // onto (its selection); none where the window has none.
  virtual std::optional<ClipPlace> ClipTarget() const { return std::nullopt; }

 protected:
  // Creates, in table order, every surface whose table row names this window
  // (its object name), each for its picture (a child found by name).
  void CreateSurfaces(Program& program);
  // From now on, every change of the image's bytes that touches one of the
  // level's tables at entries (every change, with none given) runs redraw,
  // through the host's guard. A redraw that fails as the window last failed
  // (a broken enemy on the screen shown) is not reported again.
  void RedrawOnChanges(Program& program, WindowHost& host,
                       std::initializer_list<LevelEntry> entries, std::function<void()> redraw);
  // The same for a window that looks at the changed bytes itself. A change of
  // the palettes' colours first writes the colour entries of the window's
  // surfaces again, as their creation and the screen update wrote them, and
  // copies them to the screen.
  void ListenToChanges(Program& program, WindowHost& host,
                       std::function<void(std::span<const ByteEdit> edits)> changed);
  // A failure of the window's own drawing, about to be reported by its handler.
  void Failing(const std::exception& failure) { lastFailure_ = failure.what(); }

 private:
  void Recolour(Program& program);

  std::array<platform::PictureBox*, SurfaceCount> pictures_{};
  BytesListener changes_;
  std::string lastFailure_;  // of the last drawing that failed
};

}  // namespace kstv
