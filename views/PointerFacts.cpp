// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PointerFacts.h"

#include <string>

#include "config/Common.h"
#include "config/Errors.h"
#include "config/ShownText.h"
#include "game/Blocks.h"
#include "game/DescribedRead.h"
#include "game/LevelUses.h"
#include "game/ScreenUpdate.h"
#include "game/TilePalettes.h"
#include "render/Cells.h"
#include "views/BlockDrawing.h"
#include "views/SbdView.h"

namespace kstv {

namespace {

// Turns a pixel of a picture into the game data behind it. FactsAt checks the pixel against the
// picture's area, picks a reader from a table by PictureId and lets it fill one PointerFacts. The
// readers share helpers that descend from layout to structure, block and tile, taking a quarter of
// a square at each of the lower steps. Each fact is stored as soon as it is complete, so when a
// later read raises a KstvError the facts found before it are still shown. Uses are looked up
// last, from the facts the reader left.
constexpr int LayoutBytes = 64;
constexpr int PaletteSetBytes = 20;
constexpr int SwatchPitch = 16;        // TSA Table PalPic
constexpr int SpriteSwatchPitch = 32;  // Enemy Editor PalPic
constexpr int SpriteSwatchSide = 30;
constexpr int FirstSpriteSwatchPalette = 2;  // swatches 0..7 are sprite palettes 2 and 3
constexpr int SetSpritePaletteBytes = 8;
constexpr int BlockTypeNames = 7;  // config ID of level 0's type names; level L: 7 + L

// The offset of byte `index` of the table at entry.
FileOffset OffsetIn(const GameLevel& level, LevelEntry entry, int64_t index) {
  return OffsetOfPos(level.Position(entry, index));
}

// The quarter (0..3, row-major) of a square of `side` pixels that pixel (x, y) lies in.
int QuarterOf(int x, int y, int side) {
  const int half = side / 2;
  // In a 16-pixel square, pixel (20, 9) reduces to (4, 9): left half, bottom half, so quarter 2.
  return 2 * ((y % side) / half) + (x % side) / half;
}

TileFacts ReadTile(const GameLevel& level, uint8_t tile, int quarter) {
  level.BgPattern(tile);  // its 16 bytes inside the image
  return {tile, quarter, level.Tables().BgTileAddr[tile]};
}

// The name the TSA Table lists for the type, quoted; empty when the config
// store has none (the TSA Table reports that when it loads).
std::string BlockTypeName(const GameLevel& level, int type) {
  const ConfigStore& cfg = level.Cfg();
  const int id = BlockTypeNames + level.Tables().CurLevel;
  try {
    return Quoted(CfgString(cfg, cfg.Entry(id, type, {})));
  } catch (const PositionError&) {
    return {};
  }
}

BlockFacts ReadBlock(const GameLevel& level, uint8_t block) {
  BlockFacts b;
  b.Block = block;
  for (int q = 0; q < Quarters; ++q) {
    // The table is four runs of 256 bytes, one run per quarter, so a block's tiles lie 256 bytes
    // apart: quarter 2 of block 33 is byte 512 + 33 = 545.
    b.Tiles[q] = level.Byte(LevelEntry::BlockTiles, 256 * q + block);
    b.TileBytes[q] = OffsetIn(level, LevelEntry::BlockTiles, 256 * q + block);
  }
  b.Attribute = level.Byte(LevelEntry::BlockAttributes, block);
  b.AttributeByte = OffsetIn(level, LevelEntry::BlockAttributes, block);
  b.TypeName = BlockTypeName(level, TypeOf(b.Attribute));
  return b;
}

// The block at (x, y) of its 16-pixel square and the tile under the pointer in it.
void DescendBlock(const GameLevel& level, uint8_t block, int x, int y, PointerFacts& out) {
  BlockFacts facts = ReadBlock(level, block);
  const int q = QuarterOf(x, y, BlockPixels);
  // Copied out here because facts is moved from on the next line.
  const uint8_t tile = facts.Tiles[q];
  // Stored before the tile is read, so a tile whose pattern leaves the image still has its block
  // named.
  out.Block = std::move(facts);
  out.Tile = ReadTile(level, tile, q);
}

// Layout, structure, block and tile at pixel (x, y) of a 256 x 256 layout.
void DescendLayout(const GameLevel& level, uint8_t layout, int x, int y, PointerFacts& out) {
  // The result is dropped: the call makes a layout that leaves the image fail here, before Layout
  // is filled in.
  level.LayoutStructures(layout);
  out.Layout = LayoutFacts{layout, OffsetIn(level, LevelEntry::Layouts, LayoutBytes * layout)};

  const int row = y / StructurePixels, col = x / StructurePixels;
  // Pixel (70, 40) of layout 3 lies in row 1, column 2 of the 32-pixel structures, which is byte
  // 64 * 3 + 8 * 1 + 2 = 202.
  const int64_t cell = LayoutBytes * int64_t{layout} + LayoutSide * row + col;
  const uint8_t structure = level.Byte(LevelEntry::Layouts, cell);
  level.Run(LevelEntry::Structures, Quarters * structure, Quarters);
  out.Structure = StructureFacts{structure, row, col, OffsetIn(level, LevelEntry::Layouts, cell),
                                 OffsetIn(level, LevelEntry::Structures, Quarters * structure)};

  const int q = QuarterOf(x, y, StructurePixels);
  const uint8_t block = level.Byte(LevelEntry::Structures, Quarters * structure + q);
  // The layout's own x and y will do, since QuarterOf reduces them to the block's square.
  DescendBlock(level, block, x, y, out);
  // DescendBlock stores a fresh BlockFacts without its place in a structure, so these two fields
  // can be set only after it.
  out.Block->Quarter = q;
  out.Block->NamedAt = OffsetIn(level, LevelEntry::Structures, Quarters * structure + q);
}

SectionFacts ReadSection(const GameLevel& level, int screen) {
  SectionFacts s;
  s.Section = FindSection(level, screen);
  // Past the last section there is no section byte, so Screens and SectionByte keep their zeros;
  // the graphics byte below is read all the same.
  if (s.Section < SectionCount) {
    // The nibble holds one less than the count: 3 stands for 4 screens.
    s.Screens = *ByteNibble(level.Byte(LevelEntry::Sections, s.Section), 1) + 1;
    s.SectionByte = OffsetIn(level, LevelEntry::Sections, s.Section);
  }
  // The table has two bytes per section, and the graphics set is the first of the pair.
  s.GraphicsSet = level.Byte(LevelEntry::SectionGraphics, 2 * s.Section);
  s.GraphicsByte = OffsetIn(level, LevelEntry::SectionGraphics, 2 * s.Section);
  return s;
}

EnemyFacts ReadEnemyFacts(const GameLevel& level, int i) {
  EnemyFacts e;
  e.Index = i;
  e.Fields = ReadEnemy(level, i);
  e.ScreenByte = OffsetIn(level, LevelEntry::EnemyScreens, i);
  e.XByte = OffsetIn(level, LevelEntry::EnemyXs, i);
  e.YByte = OffsetIn(level, LevelEntry::EnemyYs, i);
  e.TypeByte = OffsetIn(level, LevelEntry::EnemyTypes, i);
  e.Chain = ReadPieceRuns(level, e.Fields.Type).Chain;
  return e;
}

// The pictures, at a whole pixel inside their area.
using Reader = void (*)(const Program& program, const PointerPlace& place, int x, int y,
                        PointerFacts& out);

void TileTableAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  const GameLevel level = LevelOf(program);
  // Cells are numbered row by row: pixel (37, 50) is in column 2, row 3, so tile 16 * 3 + 2 = 50.
  const auto tile = static_cast<uint8_t>(16 * (y / 16) + x / 16);
  out.Tile = ReadTile(level, tile, -1);
  // The search reads whole tables and can fail; Tile is already stored by then and survives.
  const auto blocks = TilePaletteBlocks(
      level.BlockTileTable(),
      level.StructureTable(SearchedStructures,
                           "structures 0..254 of the structure table (level table entry 5)"));
  // ReadBlock rather than DescendBlock, which would replace Tile with a tile of this block.
  out.Block = ReadBlock(level, blocks[tile]);
  out.BlockGivesPalette = true;
}

void TsaBlocksAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  DescendBlock(LevelOf(program), static_cast<uint8_t>(16 * (y / 16) + x / 16), x, y, out);
}

void TsaPalettesAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  const GameLevel level = LevelOf(program);
  PaletteFacts p;
  p.Row = y / SwatchPitch;
  const int inSwatch = x % SwatchPitch, inRow = y % SwatchPitch;
  // The first two pixels of each 16, across and down, are gap. At x 17 the remainder is 1, so
  // Column stays -1, yet the row's colours are still reported.
  if (inSwatch >= 2 && inRow >= 2) p.Column = x / SwatchPitch;
  const RomPos set = level.PaletteSetPosition();
  const auto bytes = level.Rom().Range(set, PaletteSetBytes, "the palette set shown");
  p.Set = OffsetOfPos(set);
  // Row 2 takes bytes 0, 9, 10 and 11 of the set. The picture's height of 64 limits Row to 3, so
  // the highest index is 15, inside the 20 bytes read.
  for (int c = 0; c < 4; ++c) {
    // Colour 0 of every palette is the set's byte 0, the shared background colour.
    const int k = c == 0 ? 0 : 4 * p.Row + c;
    p.Colours[c] = bytes[k];
    p.Bytes[c] = OffsetOfPos(set + k);
  }
  out.Palette = p;
}

void ScreenAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  const GameLevel level = LevelOf(program);
  const int screen = program.CurScreen;
  const uint8_t layout = level.ScreenLayout(screen);
  out.Screen = ScreenFacts{screen, OffsetIn(level, LevelEntry::Screens, screen)};
  out.Section = ReadSection(level, screen);
  DescendLayout(level, layout, x, y, out);
  // Comes last so that an enemy whose bytes or chain leave the image does not cost the background
  // facts.
  if (const std::optional<int> enemy = EnemyUnderPointer(level, screen, x, y))
    out.Enemy = ReadEnemyFacts(level, *enemy);
}

void SbdScreenAt(const Program& program, const PointerPlace& place, int x, int y,
                 PointerFacts& out) {
  DescendLayout(LevelOf(program), static_cast<uint8_t>(place.Layout), x, y, out);
}

// A structure of the browser at scale 2: its block and tile under the pointer.
void SbdBrowserAt(const Program& program, const PointerPlace& place, int x, int y,
                  PointerFacts& out) {
  const std::optional<BrowserSpot> spot = BrowserSpotAt(place.Layout, x, y);
  if (!spot) {
    out.Nothing = "no structure on this page";
    return;
  }
  const GameLevel level = LevelOf(program);
  const int s = spot->Structure;
  const auto blocks = level.Run(LevelEntry::Structures, Quarters * s, Quarters);
  BrowsedStructureFacts b{static_cast<uint8_t>(s),
                          place.Layout,
                          {},
                          OffsetIn(level, LevelEntry::Structures, Quarters * s)};
  std::copy(blocks.begin(), blocks.end(), b.Blocks.begin());
  // Stored ahead of the descent, which may fail on the block or its tile.
  out.Browsed = b;
  // Within the square at scale 1, as a layout's structure is descended.
  const int sx = (x - BrowserSquareX(s)) / 2, sy = (y - BrowserSquareY(s)) / 2;
  // At (37, 10) from the square's corner the halved position is (18, 5), which lies in the
  // structure's right-hand top block, 2 pixels into it.
  DescendBlock(level, b.Blocks[spot->Quarter], sx, sy, out);
  out.Block->Quarter = spot->Quarter;
  out.Block->NamedAt = b.BlockBytes + spot->Quarter;
}

void EnemyTilesAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  const GameLevel level = LevelOf(program);
  const auto tile = static_cast<uint8_t>(16 * (y / 16) + x / 16);
  level.SpritePattern(tile);
  out.SpriteTile = TileFacts{tile, -1, level.Tables().SprTileAddr[tile]};
}

void EnemyPalettesAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  // Swatches are 30 pixels wide every 32: x 61 is the last column of swatch 1, while 62 and 63 are
  // gap.
  if (x % SpriteSwatchPitch >= SpriteSwatchSide || y >= SpriteSwatchSide) {
    out.Nothing = "between the swatches";
    return;
  }
  const GameLevel level = LevelOf(program);
  SpriteColourFacts c;
  c.Swatch = x / SpriteSwatchPitch;
  // Swatch 6 is colour 2 of palette 3.
  c.Palette = FirstSpriteSwatchPalette + c.Swatch / 4;
  c.Colour = c.Swatch % 4;
  c.Section = ReadSection(level, program.CurScreen);
  if (c.Colour != 0) {
    // Each graphics set has 8 bytes, one per swatch: set 5, swatch 6 is byte 46. Colour 0 also has
    // a place there, but it is not what the swatch shows, so Nes and Byte stay empty for it.
    const int64_t index = SetSpritePaletteBytes * int64_t{c.Section.GraphicsSet} + c.Swatch;
    c.Nes = level.Byte(LevelEntry::SectionSpritePalettes, index);
    c.Byte = OffsetIn(level, LevelEntry::SectionSpritePalettes, index);
  }
  out.SpriteColour = c;
}

void PalChartAt(const Program& program, const PointerPlace&, int x, int y, PointerFacts& out) {
  const int column = x / 16, row = y / 16;
  // Column 5, row 3 gives 16 * 1 + 8 * 1 + 3 = 27. The last square, column 7, row 7, gives 63, the
  // end of the 64 colours.
  const int n = 16 * (column % 4) + 8 * (column / 4) + row;
  out.NesColour =
      NesColourFacts{n, program.Colours.NesColor[static_cast<size_t>(n)], program.PalFileName};
}

struct PictureReader {
  PictureId Id;
  Reader Read;
};
// FactsAt uses the PictureId as the index here, so the order of the rows matters.
constexpr std::array<PictureReader, PictureIdCount> Readers{{
    {PictureId::TileTable, &TileTableAt},
    {PictureId::TsaBlocks, &TsaBlocksAt},
    {PictureId::TsaPalettes, &TsaPalettesAt},
    {PictureId::SbdScreen, &SbdScreenAt},
    {PictureId::EnemyScreen, &ScreenAt},
    {PictureId::EnemyTiles, &EnemyTilesAt},
    {PictureId::EnemyPalettes, &EnemyPalettesAt},
    {PictureId::PalChart, &PalChartAt},
    {PictureId::SbdBrowser, &SbdBrowserAt},
}};

// Checked at compile time for both tables. A row left out fails too: the array's last element is
// then zeroed, and its Id of 0 does not match its index.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < Readers.size(); ++i)
    if (static_cast<size_t>(Readers[i].Id) != i || static_cast<size_t>(Pictures[i].Id) != i)
      return false;
  return true;
}
static_assert(InIdOrder(), "Readers and Pictures are indexed by PictureId");

}  // namespace

namespace {

void AddUses(const GameLevel& level, const char* what, UseKind kind, uint8_t number,
             PointerFacts& out) {
  out.UsedBy.push_back(std::string(what) + " " + Hex(number) + " is used by " +
                       UsedByText(UsesOf(level, kind, number)));
}

// The uses of what the picture itself shows: not those of the tile a block
// holds, which the Tile Table answers.
void ReadUses(const GameLevel& level, PictureId picture, PointerFacts& out) {
  // The Tile Table also fills in Block, but that one only lends its palette, so its uses are not
  // listed.
  if (picture == PictureId::TileTable && out.Tile)
    AddUses(level, "Tile", UseKind::Tile, out.Tile->Tile, out);
  if (picture == PictureId::TsaBlocks && out.Block)
    AddUses(level, "Block", UseKind::Block, out.Block->Block, out);
  if (picture == PictureId::SbdScreen && out.Structure)
    AddUses(level, "Structure", UseKind::Structure, out.Structure->Structure, out);
  if (picture == PictureId::SbdScreen && out.Layout)
    AddUses(level, "Layout", UseKind::Layout, out.Layout->Layout, out);
}

}  // namespace

PointerFacts FactsAt(const Program& program, const PointerPlace& place) {
  const PictureInfo& info = InfoOf(place.Picture);
  const int x = CellOf(place.X, 1), y = CellOf(place.Y, 1);
  PointerFacts out;
  out.Place = std::string(info.Window) + ", " + std::string(info.Picture) + ", pixel (" +
              std::to_string(x) + ", " + std::to_string(y) + ")";
  // The readers rely on this check. With x and y at most 255, 16 * (y / 16) + x / 16 fits a byte,
  // and the palette chart's index stays within its table.
  if (x < 0 || y < 0 || x >= info.Width || y >= info.Height) {
    out.Nothing = "beyond what the picture shows";
    return out;
  }
  try {
    Readers[static_cast<size_t>(place.Picture)].Read(program, place, x, y, out);
    // Inside the same try: if the search for uses fails, the reader's facts remain and Failure is
    // set beside them.
    ReadUses(LevelOf(program), place.Picture, out);
  } catch (const KstvError& e) {
    out.Failure = e.what();
  }
  return out;
}

}  // namespace kstv
