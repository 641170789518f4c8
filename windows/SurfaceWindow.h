#pragma once
// A tool window that shows surfaces. Its load handler creates the surfaces the
// surface table (game/Program.h) says it creates, each for the picture the
// table names; the palette timer finds here the picture a surface shows on.
#include <array>

#include "game/Program.h"
#include "platform/FixedWindow.h"

namespace kstv {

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

 protected:
  // Creates, in table order, every surface whose table row names this window
  // (its object name), each for its picture (a child found by name).
  void CreateSurfaces(Program& program);

 private:
  std::array<platform::PictureBox*, SurfaceCount> pictures_{};
};

}  // namespace kstv
