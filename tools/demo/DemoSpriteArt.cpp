// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite pictures. Colour 1 is the outline, 2 the body, 3 the light parts.
#include "tools/demo/DemoSpriteArt.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Common palette 0: the hero standing and in mid-step.
PixelArt Hero(bool step) {
  // These 18 strings fill rows 0 to 17 of a picture 2 tiles wide and 3 tall, 16 by 24 pixels; the
  // branch below supplies the legs. Both poses therefore share head and body exactly, and the
  // upper four of their six tiles are identical.
  PixelArt art = Picture(2, 3, {
      "................",
      ".....111111.....",
      "....12222221....",
      "...1222222221...",
      "...1111111111...",
      "...1333313311...",
      "...1333313331...",
      "...1333333331...",
      "....13311111....",
      ".....133331.....",
      "....11222211....",
      "...1222222221...",
      "..122122221221..",
      "..133122221331..",
      "..133122221331..",
      "...1122222211...",
      "....12222221....",
      "....12211221...."});
  // Both branches start at row 18 and give six strings, ending at row 23, the last of the picture.
  // The standing feet end in row 22, those of the step in row 20, so the step's lowest pixels sit
  // two rows higher in the same frame.
  if (step)
    art.Rows(0, 18, {"...12211.1221...", "..12211...1221..", ".111111...11111.",
                     "................", "................", "................"});
  else
    art.Rows(0, 18, {"....1221.1221...", "....1221.1221...", "....1221.1221...",
                     "...11221.12211..", "..111111.111111.", "................"});
  return art;
}

// Common palette 0: the left half of the beetle; the right half is its mirror.
PixelArt BeetleHalf(bool step) {
  // Column 7 meets its own mirror image at column 8, so the body is left open at that edge; an
  // outline there would double into a seam two pixels wide. Row 2, "...11322", becomes
  // "...1132222311..." once mirrored.
  PixelArt art = Picture(1, 2, {
      "........",
      ".....111",
      "...11322",
      "..132222",
      ".1322222",
      ".1222122",
      "12222122",
      "12222222",
      "11111111",
      ".1333333",
      ".1313333",
      ".1333333",
      "..111111"});
  // Only rows 13 to 15 differ between the poses. Since the other half is a mirror, the legs of
  // both sides move outwards together in the step.
  if (step)
    art.Rows(0, 13, {"..1..1..", ".1...1..", "11..11.."});
  else
    art.Rows(0, 13, {"...1..1.", "...1..1.", "..11.11."});
  return art;
}

// Common palette 1: the top-left quarter of a spiked ball; flips make the rest.
PixelArt SpikeQuarter() {
  // The ball is drawn whole at 16 by 16, though just its top-left 8 by 8 pixels are kept, so that
  // the disc can be centred on (8, 8), the corner where the four quarters meet.
  PixelArt ball(2, 2);
  ball.Disc(8, 8, 5.5, 2);
  // The outline comes before the light spot, while the body is still one unbroken area of colour
  // 2.
  ball.Outline(2, 1);
  ball.Disc(6, 6, 1.6, 3);
  // Diagonal spike: pixels (0, 0), (1, 1) and (2, 2), running from the tile's corner towards the
  // ball.
  ball.Rows(0, 0, {"1", ".1", "..1"});
  // Half of the top spike, in column 7; its mirror falls in column 8, so the assembled spike is
  // two pixels wide. The next line does the same for the side spike in row 7.
  ball.Rows(7, 0, {"1", "1"});
  ball.Rows(0, 7, {"11"});
  PixelArt quarter(1, 1);
  // Copies the ball's top-left tile in three passes. This one marks every drawn pixel as colour 1
  // and must run first, because the next two overwrite the pixels that are 2 or 3 in the ball.
  quarter.Where([&](int x, int y) { return ball.At(x, y) != 0; }, 1);
  quarter.Where([&](int x, int y) { return ball.At(x, y) == 2; }, 2);
  quarter.Where([&](int x, int y) { return ball.At(x, y) == 3; }, 3);
  return quarter;
}

// Common palette 1: a bat's body and its left wing, up and down.
void AddBat(TileSheet& sheet) {
  sheet.Add("bat_body", Picture(1, 1, {"1......1", "11....11", "1211112.", "12222221",
                                       "12322321", ".122221.", "..1221..", "...11..."}));
  sheet.Add("bat_wing", Picture(1, 1, {"........", "1.......", "21......", "221...1.",
                                       "2221.121", "22222221", ".1.12221", "....1.11"}));
  sheet.Add("bat_wing_up", Picture(1, 1, {"11......", "221.....", "2221....", "22221...",
                                          "222221.1", ".122221.", "...1121.", "......1."}));
}

// Common palette 0: a frog sitting, and jumping.
PixelArt Hopper(bool jump) {
  // The two poses sit differently in the same 16 by 16 frame: the jump starts at row 0 and its
  // feet end in row 12, while the sitting frog starts at row 1 and ends in row 14.
  if (jump)
    return Picture(2, 2, {
        "...11......11...", "..1331....1331..", "..1311....1131..", "...1222222221...",
        "..122222222221..", ".12233333333221.", ".12333333333321.", "..123333333321..",
        "...1222222221...", "..12211..11221..", ".1221......1221.", "1221........1221",
        "111..........111", "................", "................", "................"});
  return Picture(2, 2, {
      "................", "...11......11...", "..1331....1331..", "..1311....1131..",
      "...1222222221...", "..122222222221..", ".12222222222221.", ".12233333333221.",
      "1223333333333221", "1223333333333221", ".12233333333221.", ".11222222222211.",
      "1221122222211221", "1222211111122221", ".11111....11111.", "................"});
}

// Common: items and effects that every part of the level uses.
void AddItems(TileSheet& sheet) {
  sheet.Add("gem", Picture(1, 1, {"..1111..", ".133221.", "13332221", "12222221", ".122221.",
                                  "..1221..", "...11...", "........"}));
  sheet.Add("heart", Picture(1, 1, {".11.11..", "1331221.", "1322221.", "1222221.", ".12221..",
                                    "..121...", "...1....", "........"}));
  sheet.Add("key", Picture(1, 2, {"..111...", ".13331..", "131.131.", "131.131.", ".13331..",
                                  "..121...", "..121...", "..1211..", "..1221..", "..121...",
                                  "..1211..", "..1221..", "..111...", "........", "........",
                                  "........"}));
  sheet.Add("star", Picture(1, 1, {"...1....", "..131...", "1113111.", "1333331.", ".13331..",
                                   ".13131..", "131.131.", "11...11."}));
  sheet.Add("fireball", Picture(1, 1, {"..1111..", ".122221.", "12333221", "12333221",
                                       "12233221", ".122221.", "..1111..", "........"}));
  // Three overlapping discs of one colour merge into a single cloud, with no lines between them
  // because the outlines come afterwards.
  PixelArt puff(2, 2);
  puff.Disc(6, 6, 4, 3);
  puff.Disc(10, 9, 4.5, 3);
  puff.Disc(5, 11, 3, 3);
  // The order matters: the second call works on colour 2, which exists in this picture only after
  // the first call has laid it around the light core.
  puff.Outline(3, 2);
  puff.Outline(2, 1);
  sheet.Add("puff", puff);
  sheet.Add("score_1", Picture(1, 1, {"..33....", ".333....", "..33....", "..33....", "..33....",
                                      ".3333...", "........", "........"}));
  sheet.Add("score_0", Picture(1, 1, {".3333...", "33..33..", "33..33..", "33..33..", "33..33..",
                                      ".3333...", "........", "........"}));
}

// Meadow palette 2: a snail with a spiral shell.
PixelArt Snail() {
  return Picture(2, 2, {
      "................", "................", "......11111.....", "....112222211...",
      "...12223332221..", "..1222311132221.", "..1223122213221.", "..1223123213221.",
      "..1223121132221.", "..1222311222221.", "1.1122233332211.", "1311112222211...",
      "13331111111111..", "1333333333333331", ".11111111111111.", "................"});
}

// Meadow palette 3: a snapping flower that rises out of pipes.
PixelArt Snapper() {
  // All 24 rows are used: the head takes rows 0 to 15, the stem and leaves the rest, down to the
  // bottom edge. The open mouth in rows 6 to 9 is pixel value 0, so the background shows through
  // it.
  return Picture(2, 3, {
      "....11111111....", "...1222222221...", "..122322223221..", ".12233222233221.",
      ".12222222222221.", "1222211111122221", "12221......12221", "1221........1221",
      "1221........1221", "12221......12221", "1222211111122221", ".12222222222221.",
      ".12233222233221.", "..122322223221..", "...1222222221...", "....11122111....",
      "......1221......", ".111..1221..111.", "12221.1221.12221", "122221122112221.",
      ".1222212212221..", "..122221122221..", "...1112222111...", "......1221......"});
}

// Meadow palette 2: a bee's wing (mirrored for the other side) and body.
void AddBee(TileSheet& sheet) {
  sheet.Add("bee_wing", Picture(1, 1, {"........", "..1111..", ".133331.", "13333331",
                                       "13333331", ".1333311", "..11111.", "......1."}));
  // The body is not symmetric: its light face is at the right end, so unlike the fish the bee is
  // drawn facing right.
  sheet.Add("bee_body", Picture(2, 1, {"....11111111....", "..112212212211..", ".12221221221331.",
                                       "1222122122131131", "1222122122133331", ".12221221221331.",
                                       "..1122122122111.", "....11111111...."}));
}

// Lake palette 2: a fish swimming left.
PixelArt Fish() {
  return Picture(2, 2, {
      "................", "......1111......", "....11222211....", "...1233222221.11",
      "..12333222222112", ".123311322222212", ".123311322222222", "1223333222222222",
      "1222222222222222", ".122222222222122", ".11222222222112.", "..1122222222111.",
      "....11222211..11", "......1111......", "................", "................"});
}

// Lake palette 3: a crab's left claw and left body half; mirrors give the rest.
void AddCrab(TileSheet& sheet) {
  // A whole crab is two claws and two body halves, 32 by 16 pixels from just four stored tiles.
  sheet.Add("crab_claw", Picture(1, 2, {"........", "..111...", ".12221..", "1223221.", "12211...",
                                        "1221....", "12221..1", ".122211.", "..12221.", "...1222.",
                                        "....111.", "........", "........", "........", "........",
                                        "........"}));
  // Row 10 is colour 2 from edge to edge, so the body joins its mirrored half on the right and
  // stays open on the left, without an outline across either edge.
  sheet.Add("crab_body", Picture(1, 2, {"........", "........", "........", "....1.1.", "...131.1",
                                        "...111.1", ".....111", "...11222", "..122222", "11223222",
                                        "22222222", "12222222", ".1111111", "..1.1.1.", ".1.1.1.1",
                                        "1.1.1.1."}));
}

// Lake palette 3: a jellyfish's left half.
PixelArt JellyHalf() {
  return Picture(1, 2, {"....1111", "..113333", ".1333322", ".1332222", "13322222", "13222222",
                        "12222222", "11111111", ".1.1.1.1", ".1.1..1.", ".1..1.1.", "..1.1..1",
                        "..1..1.1", "...1.1..", "...1..1.", "........"});
}

// Castle palette 2: an armoured knight with a spear.
PixelArt Knight(bool step) {
  // Sixteen strings cover rows 0 to 15; the legs follow from row 16. The spear is part of the
  // picture, so flipping the knight moves it to the other side.
  PixelArt art = Picture(2, 3, {
      "......1111....1.", ".....122221..131", "....12222221.131", "....11111111.121",
      "....13131311.121", "....12222221.121", ".....122221..121", "...1111111111121",
      "..12222222222131", "..12322222221121", "..12322222221121", "..12322222222221",
      "..12222222221.21", "...111111111..21", "....12222221..21", "....12211221..21"});
  // The lower end of the spear reaches into these rows, at column 15, so each pose has to draw it
  // along with the legs. Both poses end in row 21, which keeps the feet level between steps.
  if (step)
    art.Rows(0, 16, {"...12221.12221.1", "..12221...12221.", "..1221.....1221.",
                     "..1221.....1221.", ".11221.....12211", ".111111...111111"});
  else
    art.Rows(0, 16, {"....1221.1221..1", "....1221.1221..1", "....1221.1221...",
                     "....1221.1221...", "...11221.12211..", "..111111.111111."});
  return art;
}

// Castle palette 3: the left half of a ghost.
PixelArt GhostHalf() {
  // Features near the right edge double in width when mirrored: the mouth in row 8 is columns 6
  // and 7 here and columns 6 to 9 in the whole ghost. The eye at columns 3 and 4 gains a separate
  // twin at 11 and 12.
  return Picture(1, 2, {"....1111", "..113333", ".1333333", ".1333333", "13311333", "13311333",
                        "13333333", "13333333", "13333322", "13333333", "13333333", "13333333",
                        "13333333", "13313313", "1311.131", ".1....1."});
}

// Castle palette 3: a flame, two tiles tall.
PixelArt Flame() {
  // The two sides differ, so a horizontal flip of the same two tiles gives a second flame shape.
  return Picture(1, 2, {"...1....", "...21...", "..121...", "..1221..", ".12321.1", ".123211.",
                        "1223321.", "1233332.", "12333321", "12333321", "12233221", ".122221.",
                        ".122221.", "..1221..", "...11...", "........"});
}

}  // namespace

// Builds the shared sheet first, then the sheets of the graphics sets. A moving figure has one
// entry per pose, the second under its own name, such as "hero_step".
SpriteSheets MakeSpriteSheets() {
  SpriteSheets sheets;
  // A reference, so that the pictures land in the object being returned. Those added through it
  // below take 40 of the sheet's 128 tiles by their sizes, 12 of them for the two hero poses.
  TileSheet& common = sheets.Common;
  common.Add("hero", Hero(false));
  common.Add("hero_step", Hero(true));
  common.Add("beetle", BeetleHalf(false));
  common.Add("beetle_step", BeetleHalf(true));
  common.Add("spike", SpikeQuarter());
  AddBat(common);
  common.Add("hopper", Hopper(false));
  common.Add("hopper_jump", Hopper(true));
  AddItems(common);

  // Sets already holds SheetCount sheets from its initializer, so indexing by sheet is valid
  // straight away and the vector does not grow here, which would leave this reference dangling.
  TileSheet& meadow = sheets.Sets[MeadowSheet];
  meadow.Add("snail", Snail());
  meadow.Add("snapper", Snapper());
  AddBee(meadow);

  TileSheet& lake = sheets.Sets[LakeSheet];
  lake.Add("fish", Fish());
  AddCrab(lake);
  lake.Add("jelly", JellyHalf());

  TileSheet& castle = sheets.Sets[CastleSheet];
  castle.Add("knight", Knight(false));
  castle.Add("knight_step", Knight(true));
  castle.Add("ghost", GhostHalf());
  castle.Add("flame", Flame());
  // The caves and the peaks receive the whole structure and pick their own sheets from it.
  AddCaveSprites(sheets);
  AddPeaksSprites(sheets);
  return sheets;
}

// clang-format on
}  // namespace kstv::demo
