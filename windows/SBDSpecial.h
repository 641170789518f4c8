#pragma once
// The SBD (Structure/Screen) Special Editor window: one screen layout of the
// level (8 x 8 structures of 2 x 2 blocks, 256 x 256 pixels) chosen with a
// scroll bar, an empty 8 x 8 object grid and an empty structure browser. It
// only reads the game image; its buttons and menus do nothing.
#include <cstdint>

#include "windows/SurfaceWindow.h"

class QLabel;
class QScrollBar;

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PictureBox;
}

class SBDSpecial : public SurfaceWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler (creates SurfSbdScreen
  // and SurfSbdObj).
  SBDSpecial(Program& program, WindowHost& host);

  // Shows layout 0 with the scroll bar's thumb at 0 (without a change event),
  // sets the scroll bar's range to the level's layouts, and draws the browser
  // and object grids.
  void Update();

  // The pictures of SurfSbdScreen (the palette timer copies it) and SurfSbdObj.
  platform::PictureBox& ScreenPic() { return *screenPic_; }
  platform::PictureBox& ObjPic() { return *objPic_; }

  // ScrnScroll's change event: shows the layout the scroll bar chose.
  void ScrnScroll_Change();

 private:
  void BuildControls(WindowHost& host);
  void BuildMenus();
  // Labels and draws layout ScrnNum, then shows it.
  void DrawSbdScreen();

  Program& program_;
  platform::PictureBox* screenPic_ = nullptr;
  platform::PictureBox* objPic_ = nullptr;
  platform::PictureBox* objBrowsePic_ = nullptr;
  QScrollBar* scrnScroll_ = nullptr;
  QLabel* scrnLab_ = nullptr;
  uint8_t ScrnNum = 0;  // the layout shown
};

}  // namespace kstv
