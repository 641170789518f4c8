// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "config/Errors.h"
#include "game/Enemies.h"
#include "game/EnemyEdits.h"
#include "game/ScreenUpdate.h"
#include "tests/support/EnemyLevel.h"
#include "views/EnemyDrawing.h"
#include "views/EnemyView.h"

namespace kstv {
namespace {

using test::EnemyLevel;
using test::EnemyRow;
using test::PieceRow;

// With screens 0, 0, 2, 1, 2, 3 the running maximum goes 0, 0, 2, 2, 2, 3. Enemy 3 falls below it
// and is on no list, while enemy 4 equals it and is listed with enemy 2.
TEST(Enemies, AScreenShowsOnlyEnemiesAtOrAboveTheRunningMaximum) {
  EnemyLevel level;
  std::vector<EnemyRow> enemies;
  for (uint8_t screen : {0, 0, 2, 1, 2, 3}) enemies.push_back({screen, 0, 0, 0});
  level.SetEnemies(enemies);
  EXPECT_EQ(EnemiesOnScreen(level.Level(), 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(EnemiesOnScreen(level.Level(), 1), (std::vector<int>{}));  // enemy 3 is below 2
  EXPECT_EQ(EnemiesOnScreen(level.Level(), 2), (std::vector<int>{2, 4}));
  EXPECT_EQ(EnemiesOnScreen(level.Level(), 3), (std::vector<int>{5}));
  level.SetEnemies({});
  EXPECT_TRUE(EnemiesOnScreen(level.Level(), 0).empty());
}

TEST(Enemies, TheTypeCellsBit7SelectsTheSecondTableSet) {
  EnemyLevel level;
  // The same header, frame and offset numbers in both sets, different pieces.
  level.DefineType(0x10, 0, 5, 3, 0, 4, {{0x11, 0x00, 1, 2}});
  // A piece row is tile, attributes, Dy, Dx. In the attributes bit 6 is the horizontal flip, bit 7
  // the vertical one, and the low two bits count from palette 16, so 0x82 is flipped vertically
  // with palette 16 + 2 = 18.
  level.DefineType(0x2F, 1, 5, 3, 0, 4, {{0x22, 0x41, 3, 4}, {0x23, 0x82, 5, 6}});
  const EnemySprite set0 = EnemyPieces(level.Level(), 0x10);
  const EnemySprite set1 = EnemyPieces(level.Level(), 0x2F);
  // Entries 41 and 43 (header pointer), 37 (page base), 29 and 31 (frame pointer).
  EXPECT_EQ(set1.Chain.Set, 1);
  // Headers are four bytes apart and frames 64, so header 5 is at 0x8014 and frame 3 at 0x81C0 in
  // both sets. The set passed to ChainPos is all that tells the expected positions apart.
  EXPECT_EQ(set1.Chain.H, level.ChainPos(1, 0x8000 + 4 * 5));
  EXPECT_EQ(set1.Chain.F, level.ChainPos(1, 0x8100 + 64 * 3));
  EXPECT_EQ(set0.Chain.F, level.ChainPos(0, 0x8100 + 64 * 3));
  ASSERT_EQ(set0.Count, 1);
  EXPECT_EQ(set0.Pieces[0].Tile, 0x11);
  ASSERT_EQ(set1.Count, 2);
  EXPECT_EQ(set1.Pieces[0].Tile, 0x22);
  EXPECT_EQ(set1.Pieces[1].Tile, 0x23);
  EXPECT_EQ(set1.Pieces[1].Palette(), 18);
  EXPECT_EQ(set1.Pieces[1].VFlip(), 1);
  EXPECT_EQ(set1.Pieces[0].HFlip(), 1);
}

TEST(Enemies, TheFrameRecordsBit7SelectsTheSecondOffsetSet) {
  EnemyLevel level;
  level.DefineType(1, 0, 1, 1, 0, 2, {{0, 0, 10, 10}});
  // Both types use offset table 2, so a Dy of 20 rather than 10 shows that the pieces' places came
  // from the other offset set.
  level.DefineType(2, 0, 2, 2, 1, 2, {{0, 0, 20, 20}});  // first byte 0x80: one piece, set 1
  const EnemySprite a = EnemyPieces(level.Level(), 1), b = EnemyPieces(level.Level(), 2);
  EXPECT_EQ(level.At(b.Chain.F), 0x80);
  EXPECT_EQ(b.Chain.OffsetSet, 1);
  EXPECT_EQ(b.Chain.P, level.OffsetPos(1, 0xA000 + 64 * 2));
  EXPECT_EQ(a.Pieces[0].Dy, 10);
  EXPECT_EQ(b.Pieces[0].Dy, 20);
  // Bit 7 must be masked out of the count: 0x80 means one piece here, not 129.
  ASSERT_EQ(b.Count, 1);
}

TEST(Enemies, OffsetsAreSignedBytes) {
  EnemyLevel level;
  level.InitSurfaces();
  level.DefineType(7, 0, 0, 0, 0, 0, {{9, 0x01, -8, -8}, {9, 0x02, 0x7F, -128}});
  const EnemySprite s = EnemyPieces(level.Level(), 7);
  // The byte is 0xF8 = 248, and 248 - 256 = -8.
  EXPECT_EQ(level.At(s.Chain.P), 0xF8);
  EXPECT_EQ(s.Pieces[0].Dy, -8);
  EXPECT_EQ(s.Pieces[0].Dx, -8);
  EXPECT_EQ(s.Pieces[1].Dy, 127);
  EXPECT_EQ(s.Pieces[1].Dx, -128);

  // 0xF8 draws the piece 8 pixels left of and above the enemy's position.
  level.SetEnemies({{0, 100, 60, 7}});
  Program& p = level.P();
  DrawEnemy(level.Level(), 0, p.SurfEnemScreen, p.SurfEnemBack, false);
  // The expected picture starts from the clean background and takes over the screen surface's
  // Info, so that the direct DrawSprite calls below work on a like surface.
  Surface expected = p.SurfEnemBack;
  expected.Info = p.SurfEnemScreen.Info;
  DrawSprite(expected, level.Level().SpritePattern(9), 17, 92, 52, 1, 0, 0);
  // The second piece goes to x = 100 - 128 = -28 and y = 60 + 127 = 187. The sum must not wrap to
  // a byte, which would put it at x = 228.
  DrawSprite(expected, level.Level().SpritePattern(9), 18, -28, 187, 1, 0, 0);
  EXPECT_EQ(p.SurfEnemScreen.Pixels, expected.Pixels);
}

TEST(Enemies, ErasingWhatWasDrawnGivesTheBackgroundBackExactly) {
  EnemyLevel level;
  level.InitSurfaces();
  Program& p = level.P();
  // The pieces cover plain, horizontally flipped, vertically flipped and doubly flipped drawing,
  // because an erase has to cover the same pixels as the draw in each case.
  level.DefineType(
      1, 0, 1, 1, 0, 1,
      {{0x80, 0x00, -8, -8}, {0x81, 0x40, -8, 0}, {0x82, 0x80, 0, -8}, {0x83, 0xC3, 0, 0}});
  level.DefineType(2, 1, 2, 2, 1, 2, {{0x05, 0x01, -4, -4}, {0xF0, 0x02, 2, 2}});
  // Overlapping enemies, one at the top-left corner (pieces at negative places).
  level.SetEnemies(
      {{0, 50, 50, 1}, {0, 54, 52, 2}, {0, 58, 49, 1}, {0, 0, 0, 2}, {0, 255, 255, 1}});
  // Tiles from 0x80 up take their patterns from the screen's section, so the section is brought up
  // to date before anything is drawn.
  UpdateScreenSection(p);
  ComposeEnemyScreen(level.Level(), p.CurScreen, p.SurfEnemScreen, p.SurfEnemBack);
  ASSERT_EQ(p.SurfEnemScreen.Pixels, p.SurfEnemBack.Pixels);
  for (int i : EnemiesOnScreen(level.Level(), 0))
    DrawEnemy(level.Level(), i, p.SurfEnemScreen, p.SurfEnemBack, false);
  // Guards the last comparison: if drawing changed nothing, the surfaces would be equal at the end
  // without any erasing.
  ASSERT_NE(p.SurfEnemScreen.Pixels, p.SurfEnemBack.Pixels);
  // Enemies are erased in the order they were drawn, not in reverse. With overlapping pieces this
  // works only if each erase puts back the clean background, not what lay there just before its
  // own draw.
  for (int i : EnemiesOnScreen(level.Level(), 0))
    DrawEnemy(level.Level(), i, p.SurfEnemScreen, p.SurfEnemBack, true);
  EXPECT_EQ(p.SurfEnemScreen.Pixels, p.SurfEnemBack.Pixels);
}

// The clean background is a copy of the whole screen surface, also where
// pieces reach furthest: offsets of -128 and 127 from enemies at the corners.
TEST(Enemies, RedrawingTheBackgroundKeepsItsCopyEqualWhereverPiecesReach) {
  EnemyLevel level;
  level.InitSurfaces();
  Program& p = level.P();
  // Together the two types reach all four extremes: from 0 an offset of -128 leads to -128, and
  // from 255 an offset of 127 leads to 382, in every pairing of the axes.
  level.DefineType(1, 0, 1, 1, 0, 1, {{0x80, 0x00, -128, -128}, {0x81, 0xC1, 127, 127}});
  level.DefineType(2, 0, 2, 2, 0, 2, {{0x82, 0x02, 127, -128}, {0x83, 0x43, -128, 127}});
  level.SetEnemies({{0, 0, 0, 1}, {0, 255, 255, 1}, {0, 0, 255, 2}, {0, 255, 0, 2}});
  UpdateScreenSection(p);
  for (int screen : {0, 1}) {
    p.CurScreen = screen;
    ComposeEnemyScreen(level.Level(), p.CurScreen, p.SurfEnemScreen, p.SurfEnemBack);
    // The list stays that of screen 0 in both rounds, since all four enemies are there. Screen 1's
    // own list would be empty and leave nothing drawn over it.
    for (int i : EnemiesOnScreen(level.Level(), 0))
      DrawEnemy(level.Level(), i, p.SurfEnemScreen, p.SurfEnemBack, false);
  }
  // The enemies drawn in the last round are still on the surface, so this call must clear every
  // pixel they touched, or the copy and the screen differ.
  ComposeEnemyScreen(level.Level(), p.CurScreen, p.SurfEnemScreen, p.SurfEnemBack);
  EXPECT_EQ(p.SurfEnemScreen.Pixels, p.SurfEnemBack.Pixels);
  for (int i : EnemiesOnScreen(level.Level(), 0))
    DrawEnemy(level.Level(), i, p.SurfEnemScreen, p.SurfEnemBack, false);
  for (int i : EnemiesOnScreen(level.Level(), 0))
    DrawEnemy(level.Level(), i, p.SurfEnemScreen, p.SurfEnemBack, true);
  EXPECT_EQ(p.SurfEnemScreen.Pixels, p.SurfEnemBack.Pixels);
}

TEST(Enemies, ListItemsAreUpperCaseHexWithoutLeadingZeros) {
  // The arguments are type, Y, X, with Y first as in the text, whereas an enemy row holds X before
  // Y.
  EXPECT_EQ(EnemyItemText(0x2F, 0x68, 0x1A), "2F @ Y=68 X=1A");
  EXPECT_EQ(EnemyItemText(0, 0, 0), "0 @ Y=0 X=0");
  EXPECT_EQ(EnemyItemText(0xFF, 0x0A, 0xB0), "FF @ Y=A X=B0");
}

TEST(Enemies, ThePointerReachesEightPixelsOnBothAxes) {
  struct Case {
    uint8_t X, Y;
    bool Selected;
  };
  // The pointer is at (100, 60). A distance of exactly 8 still selects, on both axes at once too,
  // and each refused case is 9 away on a single axis.
  const Case cases[] = {{108, 52, true},  {109, 52, false}, {92, 68, true}, {91, 60, false},
                        {100, 69, false}, {100, 51, false}, {100, 60, true}};
  for (const Case& c : cases) {
    EnemyLevel level;
    level.SetEnemies({{0, c.X, c.Y, 0}});
    EXPECT_EQ(EnemyUnderPointer(level.Level(), 0, 100, 60).has_value(), c.Selected)
        << "enemy at " << int{c.X} << ", " << int{c.Y};
  }
  EnemyLevel level;
  // Enemy 1 is on another screen, 2 below the running maximum: 3 is the first shown in reach.
  level.SetEnemies(
      {{0, 0, 0, 0}, {1, 100, 60, 0}, {0, 100, 60, 0}, {1, 101, 61, 0}, {1, 100, 60, 0}});
  // Enemies 1, 3 and 4 are all within reach, and the lowest index wins.
  EXPECT_EQ(EnemyUnderPointer(level.Level(), 1, 100.5, 60.5), 1);
  EXPECT_EQ(EnemyUnderPointer(level.Level(), 0, 100, 60), std::nullopt);
  // At x = 109 enemy 1 is 9 away and out of reach, but enemy 3 at x = 101 is 8 away.
  EXPECT_EQ(EnemyUnderPointer(level.Level(), 1, 109, 60), 3);
}

TEST(Enemies, PlacementClampsThenRoundsHalfToEven) {
  struct Case {
    double V;
    uint8_t Byte;
  };
  // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. NaN needs a defined result
  // of its own, because converting it, or a value outside the range, straight to a byte is
  // undefined in C++.
  const Case cases[] = {{10.5, 10}, {11.5, 12}, {0.5, 0},   {1.5, 2},     {254.5, 254}, {10.4, 10},
                        {10.6, 11}, {-5, 0},    {300, 255}, {255.4, 255}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(PlacementCoordinate(c.V), c.Byte) << c.V;

  EnemyLevel level;
  level.SetEnemies({{0, 1, 2, 0}, {0, 0x6D, 0x47, 0}});
  PlaceEnemy(level.P(), 0, 300, -5);
  EXPECT_EQ(level.At(level.E(12)), 255);
  EXPECT_EQ(level.At(level.E(13)), 0);
  // Snapping goes down to a multiple of 8, not to the nearest: X 0x6D = 109 becomes 104 although
  // 112 is closer, and Y 0x47 = 71 becomes 64.
  SnapEnemy(level.P(), 1);
  EXPECT_EQ(level.At(level.E(12) + 1), 0x68);
  EXPECT_EQ(level.At(level.E(13) + 1), 0x40);

  // Y is written before X: with both tables at one place, X stays.
  level.P().Level.LevelPtr[0][13] = level.E(12);
  // Y's 30 lands in the shared cell first and X's 20 then replaces it. The opposite order would
  // leave 30.
  PlaceEnemy(level.P(), 0, 20, 30);
  EXPECT_EQ(level.At(level.E(12)), 20);
}

// Moves set 0's headers and frames near the end of the image (page base
// 0x7A0: processor address 0x8000 is position 0x7A011), keeping header 5's
// frame, and points frame 3 at pointer.
template <uint16_t Pointer>
void FrameNearTheEnd(EnemyLevel& l) {
  l.P().Level.LevelPtr[0][36] = 0x7A0;
  // The header written by DefineType stays at the old place, so the frame number, the header's
  // third byte, is written again. The page base must be changed first for ChainPos to give the new
  // place.
  l.Set(l.ChainPos(0, 0x8000 + 4 * 5) + 2, 3);
  // The pointer's two bytes lie in separate tables, at entries 28 and 30, each at index 3.
  l.SetPointer(28, 30, 3, Pointer);
}

TEST(Enemies, AChainLeadingOutsideNamesThePositionAndTheTable) {
  struct Case {
    const char* Name;
    // A plain function pointer takes lambdas without captures and functions of this exact
    // signature, which is why FrameNearTheEnd gets its pointer as a template argument.
    void (*Break)(EnemyLevel&);
    const char* Expected;
  };
  // The cases follow the chain link by link. Type 0x2F = 47 gives cell -100 + 47 = -53, and header
  // 5 gives 524300 + 5 = 524305, one past the end. Pointer 0xFF00 leads to 0x7A011 + 0x7F00 =
  // 532241, while 0xDFFE leads to 524303: the record's first two bytes just fit, and the pieces
  // after them do not.
  const Case cases[] = {
      {"type cell", [](EnemyLevel& l) { l.P().Cfg.CfgIndex[11] = -100; },
       "cell -53 is outside the config store (0..65535): the type cell of enemy type 2F (config ID "
       "11)"},
      {"header pointer", [](EnemyLevel& l) { l.P().Level.LevelPtr[0][40] = 524300; },
       "level 0, entry 40 gives position 524300, and position 524305 is outside \"velbrand.nes\" "
       "(1..524304), for the low byte of the type header pointer of enemy type 2F (index 5)"},
      {"type header", [](EnemyLevel& l) { l.P().Level.LevelPtr[0][36] = 0x7FF0; },
       "the type header of enemy type 2F (header 5, set 0)"},
      {"frame record", FrameNearTheEnd<0xFF00>,
       // The pointer's bytes name the cause: their offsets, and the page base's entry.
       "\"velbrand.nes\": the frame pointer of enemy type 2F, the bytes at offsets 0x31403 and "
       "0x31603, gives position 532241 (page base 0x7A0, entry 36 of level 0), and positions "
       "532241..532242 are outside \"velbrand.nes\" (1..524304), for the frame record of enemy "
       "type 2F (frame 3, set 0)"},
      {"pieces", FrameNearTheEnd<0xDFFE>,
       "gives position 524303 (page base 0x7A0, entry 36 of level 0), and positions "
       "524305..524306 are outside \"velbrand.nes\" (1..524304), for the pieces in the frame "
       "record of enemy type 2F (frame 3, set 0)"},
      {"offset table", [](EnemyLevel& l) { l.P().Level.LevelPtr[0][38] = -0x200; },
       "the offset table of enemy type 2F (offset table 4, set 0)"},
  };
  for (const Case& c : cases) {
    EnemyLevel level;
    level.DefineType(0x2F, 0, 5, 3, 0, 4, {{1, 0, 0, 0}, {2, 0, 0, 8}});
    // The unbroken chain must decode first, so that the error below can come only from the break.
    ASSERT_NO_THROW(EnemyPieces(level.Level(), 0x2F)) << c.Name;
    c.Break(level);
    try {
      EnemyPieces(level.Level(), 0x2F);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const PositionError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.Expected), std::string::npos) << c.Name << ": " << message;
      EXPECT_NE(message.find("enemy type 2F"), std::string::npos) << c.Name << ": " << message;
    }
  }
}

TEST(Enemies, AnEnemyTableBeyondTheImageIsAPositionError) {
  EnemyLevel level;
  level.SetEnemies({{0, 0, 0, 0}});
  // The table's start stays valid and only the last enemy's number is huge, so the walk has to
  // fail at the first position outside the image.
  level.P().Level.LevelPtr[0][19] = 0x7FFFFFFF;
  try {
    EnemiesOnScreen(level.Level(), 0);
    FAIL() << "no error";
  } catch (const PositionError& e) {
    // This reduces to GameImage::Size + 1, written as the table's start plus the index of the
    // first enemy whose cell is outside.
    const RomPos first = level.E(11) + (GameImage::Size - level.E(11) + 1);
    EXPECT_NE(std::string(e.what()).find("position " + std::to_string(first)), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("for the screen number of enemy"), std::string::npos);
    // Position 0 means that the message must begin with the entry at fault, not merely contain it.
    EXPECT_EQ(std::string(e.what()).find("level 0, entry 11 gives position "), 0u);
  }
}

TEST(EnemyEdits, AByteIsOneOrTwoHexadecimalDigits) {
  struct Case {
    const char* Text;
    std::optional<uint8_t> Value;
  };
  // Blanks around the digits are dropped, but one between them is refused. So are a sign and the
  // 0x prefix, which strtol would accept, and 100 is refused rather than cut to its low byte.
  const Case cases[] = {
      {"3A", 0x3A},
      {"3a", 0x3A},
      {"f", 0x0F},
      {" 0F\t", 0x0F},
      {"00", 0},
      {"FF", 0xFF},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"zz", std::nullopt},
      {"100", std::nullopt},
      {"0x3A", std::nullopt},
      {"-1", std::nullopt},
      {"+F", std::nullopt},
      {"3 A", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexByte(c.Text), c.Value) << '"' << c.Text << '"';
}

// A screen stays within its neighbours' in the table: the first enemy from 0,
// the last up to FF; other fields take any byte.
TEST(EnemyEdits, AScreenStaysWithinTheNeighboursScreens) {
  EnemyLevel level;
  level.SetEnemies({{1, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 0}});
  struct Case {
    int Enemy;
    EnemyField Field;
    uint8_t Value;
    bool Allowed;
  };
  // With screens 1, 3 and 5, enemy 0 may take 0..3, enemy 1 may take 1..5 and enemy 2 may take
  // 3..FF. Equal to a neighbour is allowed; 4 for enemy 0 would put enemy 1, on screen 3, below
  // the running maximum and off its list.
  const Case cases[] = {
      {0, EnemyField::Screen, 0, true},    {0, EnemyField::Screen, 3, true},
      {0, EnemyField::Screen, 4, false},   {1, EnemyField::Screen, 1, true},
      {1, EnemyField::Screen, 0, false},   {1, EnemyField::Screen, 6, false},
      {2, EnemyField::Screen, 0xFF, true}, {2, EnemyField::Screen, 2, false},
      {1, EnemyField::X, 0xFF, true},      {1, EnemyField::Type, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!FieldRefusal(level.Level(), c.Enemy, c.Field, c.Value), c.Allowed)
        << "enemy " << c.Enemy << " field " << FieldWord(c.Field) << " value " << int{c.Value};
  // An absent refusal turns into empty text here, so it shows up as a failed comparison instead of
  // a read of an empty optional.
  EXPECT_EQ(FieldRefusal(level.Level(), 1, EnemyField::Screen, 6).value_or(""),
            "screen 6 is outside 1..5: enemy 1 stays between the screens of enemies 0 and 2 "
            "beside it in the table, so that every enemy is still listed");
}

}  // namespace
}  // namespace kstv
