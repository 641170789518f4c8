// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/TSATable.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/Blocks.h"
#include "game/DescribedRead.h"
#include "game/EditHistory.h"
#include "game/LevelEdits.h"
#include "game/PaletteColours.h"
#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "render/Cells.h"
#include "views/TsaView.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {
// Shows the level's blocks, palettes and block types, and turns presses, drags, keys and list
// choices into a new selection or an edit of the image. The selection lives in Program as a row
// and column; SelectCell moves it, and DrawTsaMarks redraws its box and brings the list into line.
// Edits go through the SetBlock functions inside an undo step, after which tile and palette writes
// compose the block again. Cells are composed before the marks, and BlitBoth comes last because
// composing changes only the surfaces.
constexpr int LeftButton = 1;
constexpr int CtrlKey = 2, AltKey = 4;

// The quarter of the block under pixel (x, y): row floor((y mod 16) / 8),
// column floor((x mod 16) / 8).
int TsaQuarterAt(double x, double y) {
  // The 8-pixel index less twice the 16-pixel index leaves 0 or 1: for v = 29 that is 3 - 2 * 1 =
  // 1.
  const auto half = [](double v) {
    return CellOf(v, TsaCellPixels / 2) - 2 * CellOf(v, TsaCellPixels);
  };
  // Quarters run 0, 1 across the top and 2, 3 across the bottom: x = 29, y = 5 gives 2 * 0 + 1 =
  // 1.
  return 2 * half(y) + half(x);
}

}  // namespace

TSATable::TSATable(Program& program, WindowHost& host)
    : SurfaceWindow("TSA Table", QSize(407, 273)),
      program_(program),
      host_(host),
      drag_(program.RomImage.History()) {
  // CreateSurfaces finds this window's table rows by the object name and its pictures by theirs,
  // so the names must be set before that call.
  setObjectName("TSATable");

  tsapic_ = new platform::PictureBox(PictureDesign{4020, 4035}, Client());
  tsapic_->setObjectName("tsapic");
  tsapic_->move(0, 0);
  // First in the focus chain: the window opens with the grid focused, not the list.
  tsapic_->setFocusPolicy(Qt::StrongFocus);
  palPic_ = new platform::PictureBox(PictureDesign{1080, 1095}, Client());
  palPic_->setObjectName("PalPic");
  palPic_->move(280, 8);
  ShowFactsOnHover(*tsapic_, host, PictureId::TsaBlocks);
  ShowFactsOnHover(*palPic_, host, PictureId::TsaPalettes);
  blockTypeList_ = new QListWidget(Client());
  blockTypeList_->setObjectName("BlockTypeList");
  blockTypeList_->setGeometry(280, 88, 121, 160);
  blockTypeList_->setSelectionMode(QAbstractItemView::SingleSelection);
  blockTypeList_->setFont(platform::MsSansSerif(8.25, true));
  FixSize();

  CreateSurfaces(program_);
  // The names are read only here, for the level current at construction; Update does not refill
  // the list.
  const int table = program_.Level.CurLevel + 7;
  for (int i = 0; i < 16; ++i) {
    const std::string what =
        "block type name " + std::to_string(i) + " (config table " + std::to_string(table) + ")";
    const std::string name = CfgString(program_.Cfg, program_.Cfg.Entry(table, i, what));
    blockTypeList_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }

  const platform::Guard& guard = host.Guard();
  tsapic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { TsapicMouseDown(b, s, x, y); });
  tsapic_->OnMouseMove = guard.WrapRepeating(
      [this](int b, int s, double x, double y) { TsapicMouseMove(b, s, x, y); });
  tsapic_->OnMouseUp =
      guard.Wrap([this](int b, int s, double x, double y) { TsapicMouseUp(b, s, x, y); });
  palPic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { PalPicMouseDown(b, s, x, y); });
  SetKeyPreview(true, &guard);
  // A colour picked before this window was created gets its frame at once.
  ShowPickedColour();
  connect(blockTypeList_, &QListWidget::itemSelectionChanged, this,
          guard.Wrap([this] { BlockTypeListClick(); }));
  ListenToChanges(program_, host, [this](std::span<const ByteEdit> edits) { ShowChanged(edits); });
}

void TSATable::Update() {
  ComposeTsaBlocks(LevelOf(program_), program_.SurfTsa);
  ComposeTsaPalettes(program_.SurfTsaPal);
  DrawTsaMarks();
  BlitBoth();
}

void TSATable::ShowChanged(std::span<const ByteEdit> edits) {
  const GameLevel level = LevelOf(program_);
  // Only blocks the edits touch are composed again; with none, neither the surfaces nor the screen
  // is touched.
  const std::vector<int> blocks = ChangedBlocks(level, edits);
  if (blocks.empty()) return;
  const WholeTables tables = ReadTsaTables(level);
  for (const int n : blocks) ComposeTsaCell(level, tables, n, program_.SurfTsa);
  DrawTsaMarks();
  BlitBoth();
}

// ComposeTsaMarks takes the previous and the current cell together and returns the byte that holds
// the selected block's type, so marks and list follow the same selection.
void TSATable::DrawTsaMarks() {
  const CellMarks marks{PrevSelRow, PrevSelCol, program_.TsaSelRow, program_.TsaSelCol};
  const uint8_t a =
      ComposeTsaMarks(LevelOf(program_), marks, program_.SurfTsa, program_.SurfTsaPal);
  SelectListItem(TypeOf(a));
}

void TSATable::SelectListItem(int row) {
  QListWidgetItem* item = blockTypeList_->item(row);
  // Qt keeps the current row and the selection apart, so a row can be current yet unselected; both
  // must hold before the call is skipped.
  if (blockTypeList_->currentRow() == row && item && item->isSelected()) return;  // costly
  // A selection made here is no choice of the user's: the handler stays quiet.
  const QSignalBlocker quiet(blockTypeList_);
  // With signals live, this would run BlockTypeListClick and write a type to the image merely
  // because another block was selected.
  blockTypeList_->setCurrentRow(row);
}

// The old cell must be saved before it is overwritten, or its box could not be erased. Moving from
// (2, 1) to (2, 2) leaves PrevSel at (2, 1).
void TSATable::SelectCell(int row, int col) {
  PrevSelRow = program_.TsaSelRow;
  PrevSelCol = program_.TsaSelCol;
  program_.TsaSelRow = row;
  program_.TsaSelCol = col;
  DrawTsaMarks();
  BlitBoth();
}

void TSATable::BlitBoth() {
  const platform::PaintBatch batch({tsapic_, palPic_});
  SurfBlit(*tsapic_, program_.SurfTsa);
  SurfBlit(*palPic_, program_.SurfTsaPal);
}

// Row and column come from dividing by the grid's width: block 33 is row 2, column 1.
void TSATable::SelectBlock(int block) { SelectCell(block / TsaGridCells, block % TsaGridCells); }

int TSATable::SelectedBlock() const { return TsaBlockAt(program_.TsaSelRow, program_.TsaSelCol); }

void TSATable::TsapicMouseDown(int button, int shift, double x, double y) {
  const int row = CellOf(y, TsaCellPixels), col = CellOf(x, TsaCellPixels);
  // The margin right of and below the grid holds no block.
  if (!OnTsaGrid(row, col)) return;
  tsapic_->setFocus(Qt::MouseFocusReason);
  SelectCell(row, col);
  if (button != LeftButton) return;
  // Alt is tested before Ctrl, so a press with both held picks a tile and writes none.
  if (shift & AltKey) {
    // The tile numbers lie in four runs of 256 bytes, one per quarter, indexed by block: quarter 2
    // of block 33 is at 256 * 2 + 33 = 545.
    host_.SelectTile(LevelOf(program_).Byte(LevelEntry::BlockTiles,
                                            256 * TsaQuarterAt(x, y) + TsaBlockAt(row, col)));
  } else if (shift & CtrlKey) {
    // The drag's step, or a new one when the drag has none open.
    const Drag::Handler step = drag_.Step(BlockStepName(TsaBlockAt(row, col), "Tiles"));
    // Forgetting the last written place makes a press write even where the previous write landed.
    writtenCell_ = writtenQuarter_ = -1;
    WriteTileAt(x, y);
  }
}

bool TSATable::KeyDownTaken(int keyCode, int shift) {
  struct Arrow {
    int Code, Rows, Cols;
  };
  constexpr std::array<Arrow, 4> Arrows{{{37, 0, -1}, {38, -1, 0}, {39, 0, 1}, {40, 1, 0}}};
  const auto* arrow = std::find_if(Arrows.begin(), Arrows.end(),
                                   [keyCode](const Arrow& a) { return a.Code == keyCode; });
  // With the focus elsewhere, as on the list, arrows take the base class's path, so the list can
  // keep its own navigation.
  if (arrow == Arrows.end() || focusWidget() != tsapic_)
    return SurfaceWindow::KeyDownTaken(keyCode, shift);
  const int row = program_.TsaSelRow + arrow->Rows, col = program_.TsaSelCol + arrow->Cols;
  if (OnTsaGrid(row, col)) SelectCell(row, col);
  // An arrow at the edge counts as taken although the selection stays put.
  return true;
}

void TSATable::TsapicMouseMove(int button, int shift, double x, double y) {
  const int row = CellOf(y, TsaCellPixels), col = CellOf(x, TsaCellPixels);
  // The hover cell is updated on moves without a button too, so a drag's first move within the
  // pressed cell normally selects nothing again.
  const bool entered = row != HoverRow || col != HoverCol;
  HoverRow = row;
  HoverCol = col;
  // Exactly the left button: a drag with left and right together selects nothing.
  if (entered && button == LeftButton && OnTsaGrid(row, col)) SelectCell(row, col);
  // Not tied to entering a cell, because the pointer can reach another quarter of the same block;
  // WriteTileAt drops repeats.
  if (button == LeftButton && (shift & CtrlKey) && OnTsaGrid(row, col)) {
    // A drag begun by a move names its step by the block it begins on.
    const Drag::Handler step = drag_.Step(BlockStepName(TsaBlockAt(row, col), "Tiles"));
    WriteTileAt(x, y);
  }
}

void TSATable::TsapicMouseUp(int, int, double, double) {
  // Closes the undo step, so the next Ctrl press starts its own.
  drag_.End();
  writtenCell_ = writtenQuarter_ = -1;
}

void TSATable::WriteTileAt(double x, double y) {
  const int n = TsaBlockAt(CellOf(y, TsaCellPixels), CellOf(x, TsaCellPixels));
  const int q = TsaQuarterAt(x, y);
  // Small moves inside one quarter end here, without a further write or redraw.
  if (n == writtenCell_ && q == writtenQuarter_) return;
  writtenCell_ = n;
  writtenQuarter_ = q;
  // The Tile Table's mark may lie off its grid: then there is no tile to give.
  const int r = program_.TileSelRow, c = program_.TileSelCol;
  if (r < 0 || r > 15 || c < 0 || c > 15) return;
  // The mark's cell gives the tile number: row 2, column 10 is tile 42. The range check above
  // keeps it within a byte.
  SetBlockTile(program_, n, q, static_cast<uint8_t>(16 * r + c));
  const GameLevel level = LevelOf(program_);
  ComposeTsaBlock(level, ReadTsaTables(level), n, program_.SurfTsa);
  DrawTsaMarks();
  BlitBoth();
}

std::optional<ClipPlace> TSATable::ClipTarget() const {
  return ClipPlace{ClipKind::Block, SelectedBlock()};
}

// With nothing picked, or a sprite colour picked, the empty optional goes to the picture as no
// frame. Entry 6 is row 1, column 2, framed from (34, 18) to (47, 31), both corners included.
void TSATable::ShowPickedColour() {
  std::optional<QRect> frame;
  if (const std::optional<PickedColour>& picked = program_.Picked; picked && !picked->Sprite) {
    const int r = picked->Entry / 4, c = picked->Entry % 4;
    frame = QRect(QPoint(TsaSwatchPitch * c + 2, TsaSwatchPitch * r + 2),
                  QPoint(TsaSwatchPitch * c + 15, TsaSwatchPitch * r + 15));
  }
  palPic_->SetSelectionOutline(frame);
}

void TSATable::PalPicMouseDown(int /*button*/, int shift, double x, double y) {
  const int k = CellOf(y, TsaSwatchPitch);
  // Below the fourth row there is no palette to give.
  if (k < 0 || k >= TsaPaletteRows) return;
  if (shift & CtrlKey) {
    const int c = CellOf(x, TsaSwatchPitch);
    if (c < 0 || c > 3) return;
    // Four entries to a palette: the swatch in row 1, column 2 is entry 6, which ShowPickedColour
    // splits again by 4.
    program_.Picked = PickedColour{false, 4 * k + c};
    host_.ShowPickedColour();
    return;
  }
  const int n = SelectedBlock();
  const GameLevel level = LevelOf(program_);
  const WholeTables tables = ReadTsaTables(level);
  // The step stays open until the function returns, so the palette write falls inside it.
  const EditStep step(program_.RomImage.History(), BlockStepName(n, "Palette"));
  SetBlockPalette(program_, n, k);
  // The tables are views of the image: the block is drawn in its new palette.
  ComposeTsaBlock(level, tables, n, program_.SurfTsa);
  DrawTsaMarks();
  BlitBoth();
}

// Runs for choices made by the user, since SelectListItem blocks the list's signals; a type write
// that leads back to DrawTsaMarks therefore cannot start a second edit.
void TSATable::BlockTypeListClick() {
  const QList<QListWidgetItem*> selected = blockTypeList_->selectedItems();
  if (selected.isEmpty()) return;  // a deselection chooses no type
  const int type = blockTypeList_->row(selected.front());
  if (type < 0 || type > 15) return;
  const int n = SelectedBlock();
  const EditStep step(program_.RomImage.History(), BlockStepName(n, "Type"));
  SetBlockType(program_, n, type);
}

}  // namespace kstv
