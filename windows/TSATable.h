// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The TSA Table window: the level's 256 blocks as a 16 x 16 grid of 16-pixel
// cells, the four background palettes as swatches, and the 16 block types.
// Pressing or left-dragging on the grid selects a block; a click on a palette
// row or a choice in the list changes the selected block's attribute byte,
// each one undo step ("Block 21 Palette", "Block 21 Type").
//
// Ctrl + left press writes the Tile Table's marked tile into the quarter under
// the pointer, Ctrl + left drag into every quarter it enters, one step through
// the release ("Block 21 Tiles"); Alt + press picks the quarter's tile as the
// Tile Table's mark.
//
// The grid takes the focus (at first, and at a press on it): with it focused
// the arrow keys move the selection one cell, stopping at the grid's edges.
// The list takes the keyboard only when the user focuses it.
#include <optional>

#include "game/EditHistory.h"
#include "views/CellGrid.h"
#include "windows/SurfaceWindow.h"

class QListWidget;

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PictureBox;
}

class TSATable : public SurfaceWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler: both surfaces and
  // the list of the current level's block type names.
  TSATable(Program& program, WindowHost& host);

  // Redraws every block, the grid, the swatches and the marks from the game
  // image and copies both surfaces to the screen.
  void Update();

  // The pictures the palette timer copies SurfTsa and SurfTsaPal to.
  platform::PictureBox& Tsapic() { return *tsapic_; }
  platform::PictureBox& PalPic() { return *palPic_; }

  // Handlers; x, y in picture pixels, button as the picture reports it.
  // Any button: selects the block under the pointer (ignored off the grid);
  // with Ctrl or Alt (shift 2, 4) and the left button, writes or picks its tile.
  void TsapicMouseDown(int button, int shift, double x, double y);
  // Left button alone, into another cell: selects it (ignored off the grid);
  // with Ctrl, into another quarter: writes it, within the press's step.
  void TsapicMouseMove(int button, int shift, double x, double y);
  void TsapicMouseUp(int button, int shift, double x, double y);
  // Palette row floor(y / 16) (0..3, else ignored) becomes the selected
  // block's palette; the block is redrawn. With Ctrl (shift 2) the swatch
  // under the pointer is picked instead: the Palette Chart's next press
  // writes its colour there; the block keeps its palette.
  void PalPicMouseDown(int button, int shift, double x, double y);
  // The list's selected item becomes the selected block's type.
  void BlockTypeListClick();
  // Block (0..255) becomes the selection, as a press on it would make it.
  void SelectBlock(int block);
  // The arrow keys (37 Left .. 40 Down) with the grid focused: the selection
  // one cell over, none past the edge. Other keys go to the focused control.
  bool KeyDownTaken(int keyCode, int shift) override;
  // The picked palette entry framed on PalPic when it is the palette set's.
  void ShowPickedColour();
  // The selected block.
  std::optional<ClipPlace> ClipTarget() const override;

 private:
  // The blocks edits change drawn again with their grid lines, then the marks.
  void ShowChanged(std::span<const ByteEdit> edits);
  // The marks composed and the selected block's type chosen in the list.
  void DrawTsaMarks();
  void SelectCell(int row, int col);
  // Makes item row the list's selection without running its handler.
  void SelectListItem(int row);
  void BlitBoth();
  // The Tile Table's marked tile into the quarter at pixel (x, y) of the grid.
  void WriteTileAt(double x, double y);
  // Block number of the selection; a PositionError when it lies off the grid.
  int SelectedBlock() const;

  Program& program_;
  WindowHost& host_;
  platform::PictureBox* tsapic_;
  platform::PictureBox* palPic_;
  QListWidget* blockTypeList_;

  // Block whose box is still drawn, erased by the next DrawTsaMarks (cells).
  int PrevSelRow = 0, PrevSelCol = 0;
  // Cell under the pointer at the last move over tsapic.
  int HoverRow = 0, HoverCol = 0;
  Drag drag_;                                   // the step of a Ctrl press's tile writes
  int writtenCell_ = -1, writtenQuarter_ = -1;  // where it wrote last
};

}  // namespace kstv
