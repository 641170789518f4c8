// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "game/LevelUses.h"
#include "game/TilePalettes.h"
#include "tests/support/EnemyLevel.h"
#include "views/Overlays.h"
#include "views/PointerFacts.h"

namespace kstv {
namespace {

using test::EnemyLevel;

// The byte at a 0-based file offset.
uint8_t ByteAtOffset(const Program& p, FileOffset offset) {
  // The facts give offsets from 0 while the image is read by positions from 1, so the offset is
  // converted here.
  return p.RomImage.At(PosOfOffset(offset), "test");
}

// A level whose enemy 1 (type 2F, two pieces) stands at (100, 60) of screen 0.
struct FactsLevel : EnemyLevel {
  // In a piece, the third number moves it down and the fourth to the right: {0x81, 0x01, -8, -4}
  // at (100, 60) stands at (96, 52). The 5, 3 and 4 of type 2F come back in the enemy test as the
  // record numbers in its chain.
  FactsLevel() {
    DefineType(0x10, 0, 1, 1, 0, 1, {{0x80, 0x00, 0, 0}});
    DefineType(0x2F, 1, 5, 3, 1, 4, {{0x81, 0x01, -8, -4}, {0x82, 0x02, 4, 6}});
    // The rows are screen, X, Y and type. Enemies 1 and 2 share their place but not their screen,
    // so a search that ignores the screen can be noticed.
    SetEnemies({{0, 200, 200, 0x10}, {0, 100, 60, 0x2F}, {1, 100, 60, 0x10}});
  }
  PointerFacts At(PictureId picture, double x, double y) { return FactsAt(P(), {picture, x, y}); }
};

// The screen's facts against the tables read by hand: every offset holds the
// number the fact names, and the quarters follow the pixel.
TEST(PointerFacts, TheEnemyScreenNamesEachTableByteUnderThePixel) {
  struct Case {
    double x, y;
    const char* where;
  };
  const Case cases[] = {{0, 0, "top-left"},         {31.9, 31.9, "a structure's last pixel"},
                        {100, 60, "an enemy"},      {17, 9, "quarter 1 of quarter 1"},
                        {255, 255, "bottom-right"}, {40.5, 200.25, "a fraction"}};
  FactsLevel level;
  Program& p = level.P();
  p.CurScreen = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const PointerFacts in = level.At(PictureId::EnemyScreen, c.x, c.y);
    ASSERT_EQ(in.Failure, "");
    // Fractions are cut off before the tables are worked out: (40.5, 200.25) is pixel (40, 200).
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    // The facts are optional, and the lines below read through them without asking again.
    ASSERT_TRUE(in.Screen && in.Layout && in.Structure && in.Block && in.Tile);
    // E(n) is a position, so the offset named is one less; the same - 1 appears in the lines
    // below.
    EXPECT_EQ(in.Screen->LayoutByte, level.E(7) + 2 - 1);
    const uint8_t layout = ByteAtOffset(p, in.Screen->LayoutByte);
    EXPECT_EQ(in.Layout->Layout, layout);
    EXPECT_EQ(in.Layout->Bytes, level.E(6) + 64 * layout - 1);
    // A layout is 8 rows of 8 structures, 32 pixels each. Pixel (100, 60) is in row 1, column 3,
    // so byte 8 * 1 + 3 = 11 of the layout names the structure.
    EXPECT_EQ(in.Structure->NamedAt, in.Layout->Bytes + 8 * (y / 32) + x / 32);
    EXPECT_EQ(in.Structure->Structure, ByteAtOffset(p, in.Structure->NamedAt));
    EXPECT_EQ(in.Structure->Blocks, level.E(5) + 4 * in.Structure->Structure - 1);
    // Quarters are numbered left to right, then down. For (100, 60), 60 % 32 = 28 is in the lower
    // half and 100 % 32 = 4 in the left one, so q = 2.
    const int q = 2 * (y % 32 / 16) + x % 32 / 16;
    EXPECT_EQ(in.Block->Quarter, q);
    EXPECT_EQ(in.Block->NamedAt, in.Structure->Blocks + q);
    const uint8_t b = ByteAtOffset(p, *in.Block->NamedAt);
    EXPECT_EQ(in.Block->Block, b);
    EXPECT_EQ(in.Block->AttributeByte, level.E(4) + b - 1);
    EXPECT_EQ(in.Block->Attribute, ByteAtOffset(p, in.Block->AttributeByte));
    for (int k = 0; k < 4; ++k) {
      // A block's four tiles are not neighbours: they lie 256 bytes apart, one in each quarter's
      // run.
      EXPECT_EQ(in.Block->TileBytes[k], level.E(3) + 256 * k + b - 1);
      EXPECT_EQ(in.Block->Tiles[k], ByteAtOffset(p, in.Block->TileBytes[k]));
    }
    // The same rule one step smaller: (40, 200) leaves 8 and 8 within its block, which gives
    // quarter 3.
    const int tq = 2 * (y % 16 / 8) + x % 16 / 8;
    EXPECT_EQ(in.Tile->Quarter, tq);
    EXPECT_EQ(in.Tile->Tile, in.Block->Tiles[tq]);
    // The pattern is already a file offset, unlike the E(n) positions, so nothing is subtracted.
    EXPECT_EQ(in.Tile->Pattern, p.Level.BgTileAddr[in.Tile->Tile]);
    // Screen 2 is the third of section 0's four screens; its graphics set is byte 0.
    ASSERT_TRUE(in.Section);
    EXPECT_EQ(in.Section->Section, 0);
    EXPECT_EQ(in.Section->Screens, 4);
    EXPECT_EQ(in.Section->SectionByte, level.E(8) - 1);
    EXPECT_EQ(in.Section->GraphicsByte, level.E(9) - 1);
  }
}

TEST(PointerFacts, TheEnemyUnderThePointerIsTheHoverTestsWithItsBytesAndChain) {
  FactsLevel level;
  Program& p = level.P();
  // A different enemy is selected on purpose, so a lookup that changed the selection would be
  // caught.
  p.CurEnemy = 0;
  // 8 pixels off on both axes still reaches enemy 1; enemy 2, at the same
  // place, is on screen 1 and never shown on screen 0.
  const PointerFacts in = level.At(PictureId::EnemyScreen, 108, 52);
  ASSERT_TRUE(in.Enemy);
  EXPECT_EQ(p.CurEnemy, 0);  // reading the facts selects nothing
  const EnemyFacts& e = *in.Enemy;
  EXPECT_EQ(e.Index, 1);
  EXPECT_EQ(e.Fields.Type, 0x2F);
  EXPECT_EQ(e.ScreenByte, level.E(11));  // position E(11) + 1, offset E(11)
  EXPECT_EQ(e.XByte, level.E(12));
  EXPECT_EQ(e.YByte, level.E(13));
  EXPECT_EQ(e.TypeByte, level.E(14));
  EXPECT_EQ(ByteAtOffset(p, e.XByte), 100);
  EXPECT_EQ(ByteAtOffset(p, e.YByte), 60);
  // The chain leads from H through F to P, and each link is checked against the record numbers of
  // type 2F in the fixture: 5, 3 and 4.
  EXPECT_EQ(e.Chain.H, level.ChainPos(1, 0x8000 + 4 * 5));
  EXPECT_EQ(e.Chain.F, level.ChainPos(1, 0x8100 + 64 * 3));
  EXPECT_EQ(e.Chain.P, level.OffsetPos(1, 0xA000 + 64 * 4));
  // One pixel further to the side than the reach of 8, and the enemy is no longer found.
  EXPECT_FALSE(level.At(PictureId::EnemyScreen, 109, 60).Enemy);

  const std::string text = PointerFactsText(in);
  // The text gives the coordinates in hexadecimal: 100 is 64 and 60 is 3C.
  for (const char* line : {"Enemy 1 (under the pointer): type 2F, X 64, Y 3C, screen 0",
                           "frame record 3 at 0x", "(2 pieces)"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The same byte, changed at the offset named, changes what the facts say.
TEST(PointerFacts, ABlocksAttributeOffsetIsWhereItsPaletteLies) {
  FactsLevel level;
  Program& p = level.P();
  // Blocks are 16 pixels wide, 16 to a row, so column 3 of row 2 is block 0x23. Within it, pixel
  // (5, 12) lies low and to the left, in quarter 2.
  const PointerFacts before = level.At(PictureId::TsaBlocks, 16 * 3 + 5, 16 * 2 + 12);
  ASSERT_TRUE(before.Block && before.Tile);
  EXPECT_EQ(before.Block->Block, 0x23);
  EXPECT_EQ(before.Tile->Quarter, 2);
  // The picture lists the blocks by number, so no structure byte names this one.
  EXPECT_FALSE(before.Block->NamedAt);
  const uint8_t attribute = before.Block->Attribute;
  // Replaces the low four bits, the palette, and keeps the type in the high four.
  p.RomImage.Set(PosOfOffset(before.Block->AttributeByte), (attribute & 0xF0) | 3, "test");
  const PointerFacts after = level.At(PictureId::TsaBlocks, 16 * 3 + 5, 16 * 2 + 12);
  EXPECT_EQ(after.Block->Attribute & 0x0F, 3);
  // Reads the table by the level's own route, so the offset is confirmed without relying on the
  // facts again.
  EXPECT_EQ(level.Level().Byte(LevelEntry::BlockAttributes, 0x23) & 0x0F, 3);
}

TEST(PointerFacts, ATileTableTileNamesTheBlockWhosePaletteItBorrows) {
  FactsLevel level;
  const GameLevel l = level.Level();
  // The expected blocks come from the game code itself; the test is about the facts choosing the
  // same block for a tile.
  const auto blocks = TilePaletteBlocks(l.BlockTileTable(), l.StructureTable(255, "test"));
  for (const int tile : {0, 0x37, 0xFF}) {
    SCOPED_TRACE(tile);
    // Tile 0x37 is column 7 of row 3, so the pointer goes to (120, 48).
    const PointerFacts in = level.At(PictureId::TileTable, 16 * (tile % 16) + 8, 16 * (tile / 16));
    ASSERT_TRUE(in.Tile && in.Block);
    EXPECT_EQ(in.Tile->Tile, tile);
    EXPECT_EQ(in.Tile->Pattern, level.P().Level.BgTileAddr[tile]);
    // Marks the block as the lender of the palette, not as something lying under the pointer.
    EXPECT_TRUE(in.BlockGivesPalette);
    EXPECT_EQ(in.Block->Block, blocks[tile]);
  }
}

TEST(PointerFacts, PalettesNameTheirColourBytes) {
  FactsLevel level;
  Program& p = level.P();
  // TSA Table: row 2, colour 3; colour 0 of every row is the set's byte 0.
  const PointerFacts row = level.At(PictureId::TsaPalettes, 16 * 3 + 4, 16 * 2 + 9);
  ASSERT_TRUE(row.Palette);
  EXPECT_EQ(row.Palette->Row, 2);
  EXPECT_EQ(row.Palette->Column, 3);
  EXPECT_EQ(row.Palette->Bytes[0], level.E(15) - 1);
  // Row 2, colour 3 is byte 4 * 2 + 3 = 11 of the set.
  EXPECT_EQ(row.Palette->Bytes[3], level.E(15) - 1 + 4 * 2 + 3);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(row.Palette->Colours[c], ByteAtOffset(p, row.Palette->Bytes[c]));
  // The row is still known between two swatches; only the column is missing, and -1 says so.
  EXPECT_EQ(level.At(PictureId::TsaPalettes, 16, 40).Palette->Column, -1);  // between swatches

  // Enemy Editor: screen 5 lies in section 1, graphics set 1.
  p.CurScreen = 5;
  const PointerFacts swatch = level.At(PictureId::EnemyPalettes, 32 * 6 + 10, 20);
  ASSERT_TRUE(swatch.SpriteColour);
  EXPECT_EQ(swatch.SpriteColour->Palette, 3);
  EXPECT_EQ(swatch.SpriteColour->Colour, 2);
  EXPECT_EQ(swatch.SpriteColour->Section.GraphicsSet, 1);
  // Sprite colours take 8 bytes for each graphics set: set 1 starts 8 bytes in, and colour 2 of
  // palette 3 is byte 6 of it.
  EXPECT_EQ(swatch.SpriteColour->Byte, level.E(27) - 1 + 8 + 6);
  EXPECT_EQ(swatch.SpriteColour->Nes, ByteAtOffset(p, *swatch.SpriteColour->Byte));
  // A sprite palette's colour 0 is not stored in the image, so the swatch has facts but no byte.
  EXPECT_FALSE(level.At(PictureId::EnemyPalettes, 32 * 4 + 3, 3).SpriteColour->Byte);  // purple
  EXPECT_EQ(level.At(PictureId::EnemyPalettes, 32 + 30, 3).Nothing, "between the swatches");

  // The chart: column 6, row 2 is colour 2A.
  const PointerFacts chart = level.At(PictureId::PalChart, 16 * 6 + 1, 16 * 2 + 15);
  ASSERT_TRUE(chart.NesColour);
  EXPECT_EQ(chart.NesColour->Number, 0x2A);
  EXPECT_EQ(chart.NesColour->Rgb, p.Colours.NesColor[0x2A]);
}

TEST(PointerFacts, TheSbdScreenShowsTheWindowsLayoutAndTheSpriteSheetItsTiles) {
  FactsLevel level;
  Program& p = level.P();
  PointerPlace place{PictureId::SbdScreen, 70, 33};
  // This picture shows the layout its window has chosen, so the layout's number comes with the
  // place and not from a screen byte.
  place.Layout = 5;
  const PointerFacts in = FactsAt(p, place);
  ASSERT_TRUE(in.Layout && in.Structure);
  EXPECT_EQ(in.Layout->Layout, 5);
  // Pixel (70, 33) lies in column 2 of row 1, so the structure is named by byte 8 + 2 of layout 5.
  EXPECT_EQ(in.Structure->NamedAt, level.E(6) - 1 + 64 * 5 + 8 + 2);
  // A layout shown by itself belongs to no screen, and so there are no enemies to find either.
  EXPECT_FALSE(in.Screen);
  EXPECT_FALSE(in.Enemy);

  // The address is planted so that the check below proves the sheet takes its pattern from
  // SprTileAddr.
  p.Level.SprTileAddr[0x93] = 0x20010 + 16 * 0x55;
  // Column 3 of row 9 makes tile 0x93; the 15 is the last pixel row that still belongs to it.
  const PointerFacts sheet = level.At(PictureId::EnemyTiles, 16 * 3, 16 * 9 + 15);
  ASSERT_TRUE(sheet.SpriteTile);
  EXPECT_EQ(sheet.SpriteTile->Tile, 0x93);
  EXPECT_EQ(sheet.SpriteTile->Pattern, 0x20010 + 16 * 0x55);
}

// The browser: page P shows structures 16 P .. 16 P + 15 at twice their size.
TEST(PointerFacts, TheStructureBrowserNamesTheStructureItsFourBlocksAndTheOnesUnderThePointer) {
  FactsLevel level;
  Program& p = level.P();
  // Structure 16 * 3 + 8 + 2 = 0x3A: row 1, column 2 of page 3; pixel (2 * 64 + 40, 64 + 10)
  // lies in its quarter 1, tile quarter 0 of that block.
  PointerPlace place{PictureId::SbdBrowser, 2 * 64 + 40, 64 + 10};
  // For the browser, the Layout field carries the page number.
  place.Layout = 3;
  const PointerFacts in = FactsAt(p, place);
  ASSERT_EQ(in.Failure, "");
  ASSERT_TRUE(in.Browsed && in.Block && in.Tile);
  EXPECT_EQ(in.Browsed->Structure, 0x3A);
  EXPECT_EQ(in.Browsed->BlockBytes, level.E(5) + 4 * 0x3A - 1);
  for (int q = 0; q < 4; ++q)
    EXPECT_EQ(in.Browsed->Blocks[q], ByteAtOffset(p, in.Browsed->BlockBytes + q));
  // At twice the size a block is 32 pixels wide and a tile 16. Inside the structure the pointer is
  // at (40, 10), so it is in the right upper block, and at (8, 10) of that block, in its first
  // tile.
  EXPECT_EQ(in.Block->Quarter, 1);
  EXPECT_EQ(in.Block->Block, in.Browsed->Blocks[1]);
  EXPECT_EQ(in.Block->NamedAt, in.Browsed->BlockBytes + 1);
  EXPECT_EQ(in.Tile->Quarter, 0);
  // The structure is reported as Browsed only, since no layout names it here.
  EXPECT_FALSE(in.Structure || in.Layout);
  const std::string text = PointerFactsText(in);
  EXPECT_NE(text.find("Structure 3A (browser page 3): blocks"), std::string::npos) << text;

  // Eight structures of 64 pixels fill 0..511, so 512 is the first pixel outside.
  place.X = 512;  // right of the squares
  EXPECT_EQ(FactsAt(p, place).Nothing, "beyond what the picture shows");
}

// A table outside the image: the facts read before it stay, the reason follows.
// The thing each picture shows is named with its users, not the things inside it.
TEST(PointerFacts, WhatEachPictureShowsSaysWhereTheLevelUsesIt) {
  FactsLevel level;
  const GameLevel l = level.Level();
  struct Case {
    PictureId Picture;
    double X, Y;
    std::vector<std::string> Says;
  };
  // Builds the expected line from the same use search the program has, so this test checks which
  // thing is named and not how the uses are counted.
  const auto used = [&](const char* what, UseKind kind, uint8_t n) {
    return std::string(what) + " " + Hex(n) + " is used by " + UsedByText(UsesOf(l, kind, n));
  };
  const PointerFacts sbd = level.At(PictureId::SbdScreen, 40, 40);
  ASSERT_TRUE(sbd.Structure && sbd.Layout);
  // Pixel (20, 3) is in tile 1, and (20, 35) in column 1 of row 2, block 0x21. The layout picture
  // names its structure first and then its layout; the enemy screen gives no such lines.
  const Case cases[] = {
      {PictureId::TileTable, 20, 3, {used("Tile", UseKind::Tile, 1)}},
      {PictureId::TsaBlocks, 20, 35, {used("Block", UseKind::Block, 0x21)}},
      {PictureId::SbdScreen,
       40,
       40,
       {used("Structure", UseKind::Structure, sbd.Structure->Structure),
        used("Layout", UseKind::Layout, sbd.Layout->Layout)}},
      {PictureId::EnemyScreen, 40, 40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(InfoOf(c.Picture).Picture));
    const PointerFacts in = level.At(c.Picture, c.X, c.Y);
    EXPECT_EQ(in.UsedBy, c.Says);
    for (const std::string& line : c.Says)
      EXPECT_NE(PointerFactsText(in).find(line + "\n"), std::string::npos);
  }
}

TEST(PointerFacts, AReadOutsideTheImageEndsTheFactsWithItsReason) {
  FactsLevel level;
  Program& p = level.P();
  // The layouts start in the last bytes of the image, so the 64 bytes of a layout cannot all be
  // read.
  p.Level.LevelPtr[0][6] = GameImage::Size - 10;  // the layouts
  const PointerFacts in = level.At(PictureId::EnemyScreen, 100, 60);
  // The screen and its section do not need the layout table, so they survive the failure; what is
  // found through the layout stays empty.
  EXPECT_TRUE(in.Screen && in.Section);
  EXPECT_FALSE(in.Layout || in.Structure || in.Block || in.Tile || in.Enemy);
  EXPECT_NE(in.Failure.find("layout"), std::string::npos) << in.Failure;
  EXPECT_NE(PointerFactsText(in).find("Cannot read further: " + in.Failure), std::string::npos);

  // A pattern takes 16 bytes and only about half of it fits before the end, so reading the whole
  // must fail.
  p.Level.BgTileAddr[0x23] = GameImage::Size - 8;
  p.Level.LevelPtr[0][6] = level.E(3) + 4096;  // back inside
  const PointerFacts tile = level.At(PictureId::TileTable, 16 * 3, 16 * 2);
  EXPECT_FALSE(tile.Tile);
  // The message counts tiles in decimal: 0x23 is 35.
  EXPECT_NE(tile.Failure.find("the pattern of background tile 35"), std::string::npos)
      << tile.Failure;
}

TEST(PointerFacts, PixelsBeyondWhatThePictureShowsHaveNoFacts) {
  FactsLevel level;
  // 256 is the first pixel past the sheets that are 256 wide or high, and the palette chart ends
  // at 128. A half pixel before the left edge is outside as well.
  for (const auto& [picture, x, y] : {std::tuple{PictureId::TileTable, 256.0, 3.0},
                                      {PictureId::EnemyScreen, 3.0, 256.0},
                                      {PictureId::TsaPalettes, -0.5, 3.0},
                                      {PictureId::PalChart, 128.0, 0.0}}) {
    const PointerFacts in = level.At(picture, x, y);
    EXPECT_EQ(in.Nothing, "beyond what the picture shows") << in.Place;
    EXPECT_FALSE(in.Tile || in.Block || in.Palette || in.NesColour || in.Screen);
  }
  // Coordinates are rounded down, not towards zero: -0.5 becomes -1, where cutting off the
  // fraction would give pixel 0 and pass for a valid place.
  EXPECT_EQ(level.At(PictureId::TileTable, -0.5, 255.9).Place, "Tile Table, pic1, pixel (-1, 255)");
}

TEST(PointerFacts, OffsetsAreHexadecimalAndTheEnemyIndexDecimal) {
  FactsLevel level;
  // Twelve enemies come first, so the one looked for has index 12. That would read C in
  // hexadecimal, which shows the two notations apart.
  std::vector<test::EnemyRow> enemies(12, {0, 0, 0, 0x10});
  enemies.push_back({0, 30, 30, 0x2F});
  level.SetEnemies(enemies);
  const PointerFacts in = level.At(PictureId::EnemyScreen, 30, 30);
  ASSERT_TRUE(in.Enemy && in.Block);
  char attribute[48];
  // The line break is part of the searched text, so a longer offset that merely begins with the
  // same digits does not match.
  std::snprintf(attribute, sizeof attribute, ", byte at 0x%llX\n",
                static_cast<unsigned long long>(in.Block->AttributeByte));
  const std::string text = PointerFactsText(in);
  for (const std::string& line :
       {std::string("Enemy 12 (under the pointer): type 2F, X 1E, Y 1E"), std::string(attribute)})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(Overlays, TheSelectedEnemysOutlineBoundsItsPiecesWhenTheScreenListsIt) {
  FactsLevel level;
  // Type 2F at (100, 60): pieces at (96, 52) and (106, 64), 8 pixels each.
  EXPECT_EQ(EnemyOutline(level.Level(), 0, 1), (PixelBox{96, 52, 113, 71}));
  // A single piece without a shift gives just its own 8 by 8 pixels, 200..207 both ways.
  EXPECT_EQ(EnemyOutline(level.Level(), 0, 0), (PixelBox{200, 200, 207, 207}));
  EXPECT_FALSE(EnemyOutline(level.Level(), 1, 1));  // another screen's
  EXPECT_FALSE(EnemyOutline(level.Level(), 0, 7));  // past the last enemy
  level.SetEnemies({{0, 10, 10, 0x33}});
  // With the pointer table beyond the image the outline is left out without an error, so drawing
  // the overlay does not fail on such a level.
  level.P().Level.LevelPtr[0][40] = GameImage::Size + 1;  // its header pointer
  EXPECT_FALSE(EnemyOutline(level.Level(), 0, 0));
}

}  // namespace
}  // namespace kstv
