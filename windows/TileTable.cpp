// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/TileTable.h"

#include <algorithm>

#include "game/Program.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "render/Cells.h"
#include "views/TileTableView.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr int LeftButtonAlone = 1;
constexpr PictureDesign Pic1Design{3920, 3920};
// Marks further off than this many cells stay there, so box coordinates never
// overflow; they lie far outside the pixel buffer and draw nothing.
constexpr int FarCell = 1 << 20;

// The cell coordinate pixel lies in.
int CellAt(double pixel) { return std::clamp(CellOf(pixel, TileCellPixels), -FarCell, FarCell); }

}  // namespace

TileTable::TileTable(Program& program, WindowHost& host)
    : SurfaceWindow("Tile Table", QSize(265, 284)), program_(program) {
  setObjectName("TileTable");
  pic1_ = new platform::PictureBox(Pic1Design, Client());
  pic1_->setObjectName("pic1");
  pic1_->move(0, 0);
  ShowFactsOnHover(*pic1_, host, PictureId::TileTable);
  pic1_->OnMouseDown =
      host.Guard().Wrap([this](int b, int s, double x, double y) { Pic1MouseDown(b, s, x, y); });
  pic1_->OnMouseMove = host.Guard().WrapRepeating(
      [this](int b, int s, double x, double y) { Pic1MouseMove(b, s, x, y); });
  FixSize();
  CreateSurfaces(program_);
  // A tile takes the palette of the first block of a structure that uses it.
  RedrawOnChanges(program_, host,
                  {LevelEntry::BlockTiles, LevelEntry::BlockAttributes, LevelEntry::Structures},
                  [this] { Update(); });
}

CellMarks TileTable::Marks() const {
  return {PrevSelRow, PrevSelCol, program_.TileSelRow, program_.TileSelCol};
}

void TileTable::Update() {
  ComposeTileTable(LevelOf(program_), Marks(), program_.SurfTileTable);
  SurfBlit(*pic1_, program_.SurfTileTable);
}

void TileTable::MarkCellAt(double x, double y) {
  // The old position must be saved before the new one overwrites it, because Marks() hands both to
  // ComposeTileMarks. Rows come from y and columns from x: a press at (40, 20) marks row 1, column
  // 2.
  PrevSelRow = program_.TileSelRow;
  PrevSelCol = program_.TileSelCol;
  program_.TileSelRow = CellAt(y);
  program_.TileSelCol = CellAt(x);
  ComposeTileMarks(Marks(), program_.SurfTileTable);
  SurfBlit(*pic1_, program_.SurfTileTable);
}

void TileTable::Pic1MouseDown(int, int, double x, double y) { MarkCellAt(x, y); }

void TileTable::MarkTile(int tile) {
  constexpr int Cell = 16;
  MarkCellAt(Cell * (tile % 16) + Cell / 2, Cell * (tile / 16) + Cell / 2);
}

void TileTable::Pic1MouseMove(int button, int, double x, double y) {
  const int r = CellAt(y), c = CellAt(x);
  // The button value is the set held, so left and right together give 3 and do not drag the mark.
  if ((HoverRow != r || HoverCol != c) && button == LeftButtonAlone) MarkCellAt(x, y);
  // Stored on every move, even with no button held, so a later drag is compared with the cell last
  // under the pointer, not with the mark.
  HoverRow = r;
  HoverCol = c;
}

}  // namespace kstv
