// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Tile Table window: the level's 256 background tiles as a 16 x 16 grid of
// 16-pixel cells, each tile at twice its size in the palette of the first block
// that uses it, and one cell marked with a grey box. A viewer: nothing reads
// the mark.
#include "views/CellGrid.h"
#include "windows/SurfaceWindow.h"

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PictureBox;
}

class TileTable : public SurfaceWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler (creates SurfTileTable).
  TileTable(Program& program, WindowHost& host);

  // Redraws the tiles, the grid and the mark into SurfTileTable and shows it.
  void Update();

  // The picture the palette timer copies SurfTileTable to.
  platform::PictureBox& Pic1() { return *pic1_; }

  // pic1's events; button 1 left, 2 right, 4 middle (for moves: the set held),
  // x and y in inside pixels. Any button marks the cell under the pointer; a
  // move marks it only with the left button alone and on entering another cell.
  void Pic1MouseDown(int button, int shift, double x, double y);
  void Pic1MouseMove(int button, int shift, double x, double y);
  // Tile (0..255) becomes the mark, as a press on it would make it.
  void MarkTile(int tile);

 private:
  CellMarks Marks() const;
  // The cell at pixel (x, y) becomes the mark, shown at once.
  void MarkCellAt(double x, double y);

  Program& program_;
  platform::PictureBox* pic1_ = nullptr;
  // Cells (row, column), possibly outside 0..15.
  int PrevSelRow = 0, PrevSelCol = 0;  // the mark before the last change
  int HoverRow = 0, HoverCol = 0;      // under the pointer at the last move
};

}  // namespace kstv
