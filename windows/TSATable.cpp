#include "windows/TSATable.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <cstdint>
#include <span>
#include <string>

#include "config/Errors.h"
#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/PictureBox.h"
#include "render/Cells.h"

namespace kstv {

namespace {

constexpr int GridCells = 16;   // rows and columns of blocks
constexpr int BlockSize = 16;   // pixels per block side
constexpr int TileSize = 8;     // pixels per quarter side
constexpr int PaletteRows = 4;  // background palettes shown
constexpr int SwatchPitch = 16;

constexpr const char* TileTableWhat = "the block tile table (level table entry 3)";
constexpr const char* AttributeTableWhat = "the block attribute table (level table entry 4)";

// The level's two block tables, each read with one check.
struct BlockTables {
  std::span<const uint8_t> Tiles;       // tile of quarter q of block n at 256 q + n
  std::span<const uint8_t> Attributes;  // low nibble palette, high nibble type
};

BlockTables ReadBlockTables(const Program& program) {
  return {program.RomImage.Range(program.E(3), 4 * 256, TileTableWhat),
          program.RomImage.Range(program.E(4), 256, AttributeTableWhat)};
}

int PaletteOf(uint8_t attribute) { return *ByteNibble(attribute, 1); }
int TypeOf(uint8_t attribute) { return *ByteNibble(attribute, 0); }

bool OnGrid(int row, int col) { return row >= 0 && row < GridCells && col >= 0 && col < GridCells; }

// Block n's four quarters with palette p, top-left corner at the block's cell.
void DrawBlock(Program& program, std::span<const uint8_t> tiles, int n, int palette) {
  const int x = PixelOf(n % GridCells, BlockSize), y = PixelOf(n / GridCells, BlockSize);
  for (int qr = 0; qr < 2; ++qr)
    for (int qc = 0; qc < 2; ++qc) {
      const uint8_t t = tiles[static_cast<size_t>(256 * (2 * qr + qc) + n)];
      DrawTile(program.SurfTsa, program.RomImage, program.Level.BgTileAddr[t], palette,
               x + TileSize * qc, y + TileSize * qr, 1);
    }
}

// The lines of the grid on every block's top row and left column. The 16
// lines of one grid row (or column) join into one line from 0 to 255: the
// same pixels, and none at x = 256 or y = 256.
void DrawGrid(Surface& surface) {
  constexpr int Last = GridCells * BlockSize - 1;
  for (int i = 0; i < GridCells; ++i) {
    SurfHLine(surface, 0, Last, PixelOf(i, BlockSize), GridColour);
    SurfVLine(surface, PixelOf(i, BlockSize), 0, Last, GridColour);
  }
}

// 14 x 14 swatches of colour 4 r + c; the strips between keep colour 0.
void DrawSwatches(Surface& surface) {
  for (int r = 0; r < PaletteRows; ++r)
    for (int c = 0; c < 4; ++c)
      SurfFill(surface, SwatchPitch * c + 2, SwatchPitch * r + 2, SwatchPitch * c + 15,
               SwatchPitch * r + 15, static_cast<uint8_t>(4 * r + c));
}

// The box around cell (r, c): it lies on the grid lines of the cell and of
// its right and bottom neighbours.
void DrawBox(Surface& surface, int r, int c, uint8_t colour) {
  const int x = PixelOf(c, BlockSize), y = PixelOf(r, BlockSize);
  SurfHLine(surface, x, x + BlockSize - 1, y, colour);
  SurfVLine(surface, x, y, y + BlockSize, colour);
  SurfHLine(surface, x, x + BlockSize - 1, y + BlockSize, colour);
  SurfVLine(surface, x + BlockSize, y, y + BlockSize, colour);
}

// The two-pixel frame around palette row r; its bottom pair is row r + 1's top.
void DrawFrame(Surface& surface, int r, uint8_t colour) {
  const int y = SwatchPitch * r;
  for (int dy : {0, 1, 16, 17}) SurfHLine(surface, 0, 65, y + dy, colour);
  for (int x : {0, 1, 64, 65}) SurfVLine(surface, x, y + 2, y + 15, colour);
}

}  // namespace

TSATable::TSATable(Program& program, KSTV_Main& main)
    : FixedWindow("TSA Table", QSize(407, 273)), program_(program), main_(main) {
  setObjectName("TSATable");

  tsapic_ = new platform::PictureBox(PictureDesign{4020, 4035}, Client());
  tsapic_->setObjectName("tsapic");
  tsapic_->move(0, 0);
  palPic_ = new platform::PictureBox(PictureDesign{1080, 1095}, Client());
  palPic_->setObjectName("PalPic");
  palPic_->move(280, 8);
  blockTypeList_ = new QListWidget(Client());
  blockTypeList_->setObjectName("BlockTypeList");
  blockTypeList_->setGeometry(280, 88, 121, 160);
  blockTypeList_->setSelectionMode(QAbstractItemView::SingleSelection);
  blockTypeList_->setFont(platform::MsSansSerif(8.25, true));
  FixSize();

  SurfInit(*tsapic_, program_.SurfTsa, program_);
  SurfInit(*palPic_, program_.SurfTsaPal, program_);
  const int table = program_.Level.CurLevel + 7;
  for (int i = 0; i < 16; ++i) {
    const std::string what =
        "block type name " + std::to_string(i) + " (config table " + std::to_string(table) + ")";
    const std::string name = CfgString(program_.Cfg, program_.Cfg.Entry(table, i, what));
    blockTypeList_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }

  const platform::Guard& guard = main_.Guard();
  tsapic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { TsapicMouseDown(b, s, x, y); });
  tsapic_->OnMouseMove = guard.WrapRepeating(
      [this](int b, int s, double x, double y) { TsapicMouseMove(b, s, x, y); });
  palPic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { PalPicMouseDown(b, s, x, y); });
  connect(blockTypeList_, &QListWidget::itemSelectionChanged, this,
          guard.Wrap([this] { BlockTypeListClick(); }));
}

void TSATable::Update() {
  const BlockTables tables = ReadBlockTables(program_);
  for (int n = 0; n < GridCells * GridCells; ++n)
    DrawBlock(program_, tables.Tiles, n, PaletteOf(tables.Attributes[static_cast<size_t>(n)]));
  DrawGrid(program_.SurfTsa);
  DrawSwatches(program_.SurfTsaPal);
  DrawTsaMarks();
  BlitBoth();
}

void TSATable::DrawTsaMarks() {
  DrawBox(program_.SurfTsa, PrevSelRow, PrevSelCol, GridColour);
  DrawBox(program_.SurfTsa, program_.TsaSelRow, program_.TsaSelCol, SelectionColour);

  const uint8_t a = program_.RomImage.At(program_.E(4) + SelectedBlock(), AttributeTableWhat);
  SelectListItem(TypeOf(a));

  for (int r = 0; r < PaletteRows; ++r) DrawFrame(program_.SurfTsaPal, r, GridColour);
  DrawFrame(program_.SurfTsaPal, PaletteOf(a) & 3, SelectionColour);
}

void TSATable::SelectListItem(int row) {
  QListWidgetItem* item = blockTypeList_->item(row);
  if (blockTypeList_->currentRow() == row && item && item->isSelected()) return;  // costly
  // A selection made here is no choice of the user's: the handler stays quiet.
  const QSignalBlocker quiet(blockTypeList_);
  blockTypeList_->setCurrentRow(row);
}

void TSATable::SelectCell(int row, int col) {
  PrevSelRow = program_.TsaSelRow;
  PrevSelCol = program_.TsaSelCol;
  program_.TsaSelRow = row;
  program_.TsaSelCol = col;
  DrawTsaMarks();
  BlitBoth();
}

void TSATable::BlitBoth() {
  SurfBlit(*tsapic_, program_.SurfTsa);
  SurfBlit(*palPic_, program_.SurfTsaPal);
}

int TSATable::SelectedBlock() const {
  if (!OnGrid(program_.TsaSelRow, program_.TsaSelCol))
    throw PositionError("the selected block (row " + std::to_string(program_.TsaSelRow) +
                        ", column " + std::to_string(program_.TsaSelCol) +
                        ") lies outside the 16 x 16 block grid");
  return GridCells * program_.TsaSelRow + program_.TsaSelCol;
}

void TSATable::TsapicMouseDown(int /*button*/, int /*shift*/, double x, double y) {
  const int row = CellOf(y, BlockSize), col = CellOf(x, BlockSize);
  // The margin right of and below the grid holds no block.
  if (OnGrid(row, col)) SelectCell(row, col);
}

void TSATable::TsapicMouseMove(int button, int /*shift*/, double x, double y) {
  const int row = CellOf(y, BlockSize), col = CellOf(x, BlockSize);
  const bool entered = row != HoverRow || col != HoverCol;
  HoverRow = row;
  HoverCol = col;
  // Exactly the left button: a drag with left and right together selects nothing.
  if (entered && button == 1 && OnGrid(row, col)) SelectCell(row, col);
}

void TSATable::PalPicMouseDown(int /*button*/, int /*shift*/, double /*x*/, double y) {
  const int k = CellOf(y, SwatchPitch);
  // Below the fourth row there is no palette to give.
  if (k < 0 || k >= PaletteRows) return;
  const int n = SelectedBlock();
  const RomPos pos = program_.E(4) + n;
  const BlockTables tables = ReadBlockTables(program_);
  const auto stored =
      static_cast<uint8_t>(k + (program_.RomImage.At(pos, AttributeTableWhat) & 0xF0));
  program_.RomImage.Set(pos, stored, AttributeTableWhat);
  DrawBlock(program_, tables.Tiles, n, PaletteOf(stored));
  DrawTsaMarks();
  BlitBoth();
}

void TSATable::BlockTypeListClick() {
  const QList<QListWidgetItem*> selected = blockTypeList_->selectedItems();
  if (selected.isEmpty()) return;  // a deselection chooses no type
  const int type = blockTypeList_->row(selected.front());
  if (type < 0 || type > 15) return;
  const RomPos pos = program_.E(4) + SelectedBlock();
  const uint8_t a = program_.RomImage.At(pos, AttributeTableWhat);
  program_.RomImage.Set(pos, static_cast<uint8_t>(16 * type + (a & 0x0F)), AttributeTableWhat);
}

}  // namespace kstv
