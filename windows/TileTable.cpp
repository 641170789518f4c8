#include "windows/TileTable.h"

#include <algorithm>

#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "game/TilePalettes.h"
#include "platform/PictureBox.h"
#include "render/Cells.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr int CellSize = 16;   // pixels
constexpr int GridCells = 16;  // rows and columns
constexpr int TileScale = 2;
constexpr int LeftButtonAlone = 1;
constexpr PictureDesign Pic1Design{3920, 3920};
// Marks further off than this many cells stay there, so box coordinates never
// overflow; they lie far outside the pixel buffer and draw nothing.
constexpr int FarCell = 1 << 20;

// The cell coordinate pixel lies in.
int CellAt(double pixel) { return std::clamp(CellOf(pixel, CellSize), -FarCell, FarCell); }

// The 17 x 17 box of cell (r, c), sharing its edges with the grid lines.
void DrawBox(Surface& surface, int r, int c, uint8_t colour) {
  const int x = PixelOf(c, CellSize), y = PixelOf(r, CellSize);
  SurfHLine(surface, x, x + CellSize - 1, y, colour);
  SurfVLine(surface, x, y, y + CellSize, colour);
  SurfHLine(surface, x, x + CellSize - 1, y + CellSize, colour);
  SurfVLine(surface, x + CellSize, y, y + CellSize, colour);
}

}  // namespace

TileTable::TileTable(Program& program, KSTV_Main& main)
    : FixedWindow("Tile Table", QSize(265, 284)), program_(program), main_(main) {
  setObjectName("TileTable");
  pic1_ = new platform::PictureBox(Pic1Design, Client());
  pic1_->setObjectName("pic1");
  pic1_->move(0, 0);
  pic1_->OnMouseDown =
      main_.Guard().Wrap([this](int b, int s, double x, double y) { Pic1MouseDown(b, s, x, y); });
  pic1_->OnMouseMove = main_.Guard().WrapRepeating(
      [this](int b, int s, double x, double y) { Pic1MouseMove(b, s, x, y); });
  FixSize();
  SurfInit(*pic1_, program_.SurfTileTable, program_);
}

void TileTable::Update() {
  Surface& surface = program_.SurfTileTable;
  const std::array<uint8_t, 256> palettes =
      TilePalettes(program_.RomImage, program_.E(3), program_.E(4), program_.E(5));
  for (int r = 0; r < GridCells; ++r)
    for (int c = 0; c < GridCells; ++c) {
      const int t = GridCells * r + c;
      DrawTile(surface, program_.RomImage, program_.Level.BgTileAddr[t], palettes[t],
               PixelOf(c, CellSize), PixelOf(r, CellSize), TileScale);
    }
  DrawGrid();
  DrawTileMarks();
  SurfBlit(*pic1_, surface);
}

void TileTable::DrawGrid() {
  // The top and left edge of every cell; x = 256 and y = 256 stay undrawn.
  Surface& surface = program_.SurfTileTable;
  for (int i = 0; i < GridCells; ++i)
    for (int j = 0; j < GridCells; ++j) {
      const int x = PixelOf(j, CellSize), y = PixelOf(i, CellSize);
      SurfHLine(surface, x, x + CellSize - 1, y, GridColour);
      SurfVLine(surface, x, y, y + CellSize - 1, GridColour);
    }
}

void TileTable::DrawTileMarks() {
  DrawBox(program_.SurfTileTable, PrevSelRow, PrevSelCol, GridColour);
  DrawBox(program_.SurfTileTable, program_.TileSelRow, program_.TileSelCol, SelectionColour);
}

void TileTable::MarkCellAt(double x, double y) {
  PrevSelRow = program_.TileSelRow;
  PrevSelCol = program_.TileSelCol;
  program_.TileSelRow = CellAt(y);
  program_.TileSelCol = CellAt(x);
  DrawTileMarks();
  SurfBlit(*pic1_, program_.SurfTileTable);
}

void TileTable::Pic1MouseDown(int, int, double x, double y) { MarkCellAt(x, y); }

void TileTable::Pic1MouseMove(int button, int, double x, double y) {
  const int r = CellAt(y), c = CellAt(x);
  if ((HoverRow != r || HoverCol != c) && button == LeftButtonAlone) MarkCellAt(x, y);
  HoverRow = r;
  HoverCol = c;
}

}  // namespace kstv
