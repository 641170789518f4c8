// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SBD (Structure/Screen) Special Editor window: one screen layout of the
// level (8 x 8 structures of 2 x 2 blocks, 256 x 256 pixels) chosen with a
// scroll bar, an empty 8 x 8 object grid and the structure browser, 16
// structures a page (VScroll1), the current structure framed.
//
// Painting: a left press on the layout writes the current structure into the
// cell under the pointer, a left drag into every cell it enters, one step
// through the release ("Layout 1F Paint"); a right press picks the cell's
// structure as current. In the browser a press makes the structure current;
// Ctrl + press writes the TSA Table's selected block into the quarter under
// the pointer ("Structure 2A Blocks"); Alt + press picks that block as the TSA
// Table's selection. Its buttons and menus do nothing.
#include <cstdint>
#include <optional>

#include "game/EditHistory.h"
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

  platform::PictureBox& ObjBrowsePic() { return *objBrowsePic_; }

  // The current structure; with the screen picture focused (a press there
  // focuses it), the layout shown.
  std::optional<ClipPlace> ClipTarget() const override;

  // ScrnScroll's change event: shows the layout the scroll bar chose.
  void ScrnScroll_Change();
  // VScroll1's change event: shows the page of structures it chose.
  void VScroll1_Change();

  // Handlers; x, y in picture pixels, button 1 left, 2 right (for moves: the
  // set held), shift 1 Shift, 2 Ctrl, 4 Alt.
  void ScreenPicMouseDown(int button, int shift, double x, double y);
  void ScreenPicMouseMove(int button, int shift, double x, double y);
  void ScreenPicMouseUp(int button, int shift, double x, double y);
  void ObjBrowsePicMouseDown(int button, int shift, double x, double y);

 private:
  void BuildControls(WindowHost& host);
  void BuildMenus();
  // Labels and draws layout ScrnNum, then shows it.
  void DrawSbdScreen();
  // Draws the browser's page and frames the current structure.
  void DrawBrowser();
  void FrameCurrent();
  // Structure becomes current; the browser pages to it.
  void MakeCurrent(int structure);
  // The current structure into cell (row, col) of the layout shown, within
  // the press's step; a cell outside the layout is left.
  void PaintCell(int row, int col);

  WindowHost& host_;

  Program& program_;
  platform::PictureBox* screenPic_ = nullptr;
  platform::PictureBox* objPic_ = nullptr;
  platform::PictureBox* objBrowsePic_ = nullptr;
  QScrollBar* scrnScroll_ = nullptr;
  QScrollBar* vScroll1_ = nullptr;
  QLabel* scrnLab_ = nullptr;
  uint8_t ScrnNum = 0;                     // the layout shown
  Drag drag_;                              // the step of a paint on ScreenPic
  int paintedRow_ = -1, paintedCol_ = -1;  // the cell it painted last
};

}  // namespace kstv
