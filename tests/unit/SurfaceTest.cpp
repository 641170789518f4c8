// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "config/Errors.h"
#include "game/Program.h"
#include "game/SurfaceColours.h"
#include "render/KVR_Render.h"
#include "render/RowConverter.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

using test::ImageWith;
using test::TaggedColours;

constexpr RomPos SetPos = 1000;     // the palette set
constexpr RomPos SpritePos = 2000;  // the sprite palettes
constexpr PictureDesign Pic1{3920, 3920};

// Palette set bytes 0x40 + j (so bytes 4, 8 and 12 differ from byte 0) and
// sprite palette bytes 0x60 + j.
GameImage PaletteImage() {
  std::vector<uint8_t> image(GameImage::Size, 0);
  for (int j = 0; j < 16; ++j) {
    image[SetPos - 1 + j] = static_cast<uint8_t>(0x40 + j);
    image[SpritePos - 1 + j] = static_cast<uint8_t>(0x60 + j);
  }
  return GameImage(std::move(image));
}

TEST(SurfInit, Pic1GeometryAndZeroFilledBuffer) {
  HeadlessPicture pic1(Pic1);
  Surface s;
  s.Pixels.assign(10, 9);
  SurfInit(pic1, s, PaletteImage(), TaggedColours(), SetPos, SpritePos);
  const BitmapInfoHeader& h = s.Info.bmiHeader;
  EXPECT_EQ(s.W(), 3920);
  EXPECT_EQ(s.H(), 257);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 8);
  EXPECT_EQ(h.biClrUsed, 256u);
  EXPECT_EQ(h.biSizeImage, 2006528u);  // 2 * 3919 * 256
  ASSERT_EQ(s.Pixels.size(), 2006528u);
  EXPECT_EQ(std::count(s.Pixels.begin(), s.Pixels.end(), 0), 2006528);

  // Made again over a drawn buffer of the same size: zeros again, not what was drawn.
  std::fill(s.Pixels.begin(), s.Pixels.end(), 9);
  SurfInit(pic1, s, PaletteImage(), TaggedColours(), SetPos, SpritePos);
  ASSERT_EQ(s.Pixels.size(), 2006528u);
  EXPECT_EQ(std::count(s.Pixels.begin(), s.Pixels.end(), 0), 2006528);
}

// Every one of the 256 entries: the ones the palette set and sprite palettes
// give, grey at 33, and every other entry exactly as it was before.
TEST(SurfInit, ColourTableEntriesAndNothingElse) {
  const ColourTables colours = TaggedColours();
  Surface s;
  for (int i = 0; i < 256; ++i) s.SetColour(i, 0xEE0000 + i);  // "as it was"

  HeadlessPicture picture(Pic1);
  SurfInit(picture, s, PaletteImage(), colours, SetPos, SpritePos);

  std::map<int, uint32_t> expected;
  for (int j = 0; j < 16; ++j) {
    const int c = j % 4 == 0 ? 0x40 : 0x40 + j;  // 4, 8 and 12 take the shared colour
    expected[j] = colours.NesColor[c];
    expected[16 + j] = colours.NesColorDim[c];
    expected[48 + j] = colours.NesColorBright[c];
    if (j % 4 == 0)
      expected[72 + j] = Purple;  // 72, 76, 80, 84
    else
      expected[64 + j] = colours.NesColor[0x60 + j];
  }
  expected[33] = Grey;
  for (int i = 0; i < 256; ++i) {
    const auto it = expected.find(i);
    EXPECT_EQ(s.Colour(i), it != expected.end() ? it->second : 0xEE0000u + i) << "entry " << i;
  }
  EXPECT_EQ(s.Colour(64), 0xEE0040u);  // written by nobody here
  EXPECT_EQ(s.Colour(68), 0xEE0044u);
}

TEST(SurfInit, RecreationResetsItsOwnEntriesAndKeepsTheScreenUpdates) {
  const GameImage rom = PaletteImage();
  const ColourTables colours = TaggedColours();
  HeadlessPicture picture(Pic1);
  Surface s;
  SurfInit(picture, s, rom, colours, SetPos, SpritePos);
  // What the screen update writes between the two creations: entries 72..87.
  for (int i = 72; i < 88; ++i) s.SetColour(i, i % 4 == 0 ? Purple : 0x770000 + i);
  s.SetColour(5, 0x123456);  // an animated colour
  s.Pixels[1234] = 7;

  SurfInit(picture, s, rom, colours, SetPos, SpritePos);
  EXPECT_EQ(s.Pixels[1234], 0);
  EXPECT_EQ(s.Colour(5), colours.NesColor[0x45]);
  for (int i : {73, 74, 75, 77, 78, 79})
    EXPECT_EQ(s.Colour(i), colours.NesColor[0x60 + i - 64]) << i;
  for (int i = 80; i < 88; ++i)
    EXPECT_EQ(s.Colour(i), i % 4 == 0 ? Purple : 0x770000u + i) << "entry " << i;
}

TEST(SurfInit, PaletteOutsideTheImageIsAPositionErrorAndChangesNothing) {
  HeadlessPicture picture(Pic1);
  Surface s;
  const GameImage rom = PaletteImage();
  EXPECT_THROW(SurfInit(picture, s, rom, TaggedColours(), GameImage::Size - 14, SpritePos),
               PositionError);
  EXPECT_THROW(SurfInit(picture, s, rom, TaggedColours(), SetPos, GameImage::Size - 14),
               PositionError);
  EXPECT_EQ(s.W(), 0);
  EXPECT_TRUE(s.Pixels.empty());
  // The last possible places: 16 set bytes, and sprite bytes 1..15 (byte 0 is never read).
  EXPECT_NO_THROW(
      SurfInit(picture, s, rom, TaggedColours(), GameImage::Size - 15, GameImage::Size - 15));
}

TEST(SurfInit, ProgramUsesTheLevelsPaletteSetAndSpritePalettes) {
  auto program = std::make_unique<Program>();
  program->Colours = TaggedColours();
  program->Level.LevelPtr[0][15] = 3000;
  program->Level.LevelPtr[0][44] = 4000;
  program->Level.CurPalIdx = 1;  // the set 20 bytes further on
  program->RomImage = ImageWith(3020, {0x21, 0x22});
  program->RomImage.Set(4001, 0x31, "sprite palette byte 1");
  HeadlessPicture picture(Pic1);
  Surface s;
  SurfInit(picture, s, *program);
  EXPECT_EQ(s.Colour(0), program->Colours.NesColor[0x21]);
  EXPECT_EQ(s.Colour(1), program->Colours.NesColor[0x22]);
  EXPECT_EQ(s.Colour(65), program->Colours.NesColor[0x31]);
}

TEST(SurfBlit, FreshSurfaceShowsTheSharedColourAndHiddenPixelsStayHidden) {
  HeadlessPicture picture(Pic1);
  Surface s;
  const ColourTables colours = TaggedColours();
  SurfInit(picture, s, PaletteImage(), colours, SetPos, SpritePos);
  // Past the inside width (257) on row 0, and on row 257 just below the inside.
  SurfHLine(s, 257, 3919, 0, 33);
  SurfHLine(s, 0, 256, 257, 33);

  EXPECT_EQ(SurfBlit(picture, s), 257);
  EXPECT_EQ(picture.Repaints(), 1);
  const uint32_t shared = 0xFF000000u | colours.NesColor[0x40];
  for (int y = 0; y < 257; ++y)
    for (int x = 0; x < 257; ++x) ASSERT_EQ(picture.PixelAt(x, y), shared) << x << "," << y;

  SurfFill(s, 10, 20, 10, 20, 33);
  SurfBlit(picture, s);
  EXPECT_EQ(picture.PixelAt(10, 20), 0xFF000000u | Grey);
}

// A blit converts only rows that changed, and after a change of colours only
// the pixels of the changed entries; the picture must still show exactly what
// converting every row gives, and repaint at least every row that changed:
// after changed rows, changed colours (the second time from the entries'
// index), both at once, a rectangle drawn onto the image, and a hidden byte.
TEST(SurfBlit, ShowsWhatAFullConversionShowsAfterEveryKindOfChange) {
  // Run once per row loop by ctest (KSTV_ROW_LOOP); one this processor
  // cannot run is not run in its place.
  if (const std::string& note = RowConverter::Chosen().Note; !note.empty()) GTEST_SKIP() << note;
  const PictureDesign design{1080, 915};  // inside 68 x 57
  constexpr int Width = 68, Rows = 57;
  HeadlessPicture picture(design);
  Surface s = test::BareSurface(design.WidthTwips, Rows);
  // Left half of row r: entry 10 + r / 8 (rows 8k..8k+7 hold 10 + k); right
  // half: entry 100 + r, in row r only; column 67 of every fifth row: one of
  // 200..255 at random.
  uint32_t random = 12345;
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Width; ++x)
      s.Pixels[static_cast<size_t>(y) * s.W() + x] = static_cast<uint8_t>(
          x == 67 && y % 5 == 0 ? 200 + ((random = random * 1103515245u + 12345u) >> 24) % 56
          : x < 34              ? 10 + y / 8
                                : 100 + y);
  for (int i = 0; i < 256; ++i) s.SetColour(i, 0x10101u * static_cast<uint32_t>(i));
  auto converted = [&] {
    HeadlessPicture full(design);
    EXPECT_EQ(SetDIBits({}, full.PersistentImage(), 0, Rows, s.Pixels, s.Info, DIB_RGB_COLORS),
              Rows);
    const ImageBitmap bits = full.PersistentImage();
    return std::vector<uint32_t>(bits.Bits.begin(), bits.Bits.end());
  };
  using Runs = std::vector<RowRun>;
  struct Step {
    const char* Label;
    void (*Change)(Surface&, HeadlessPicture&);
    Runs Repainted;            // exactly these rows; {{-1, 0}}: at least the changed ones
    bool ColoursOnly = false;  // blitted with SurfBlitColours
  };
  const Runs changedRowsAtLeast = {{-1, 0}};
  const Step steps[] = {
      {"first blit", [](Surface&, HeadlessPicture&) {}, {{0, Rows}}},
      {"nothing changed", [](Surface&, HeadlessPicture&) {}, {}},
      {"rows 0, 30..31 and 56",
       [](Surface& s, HeadlessPicture&) {
         SurfHLine(s, 0, 67, 0, 1);
         SurfFill(s, 5, 30, 9, 31, 2);
         SurfHLine(s, 60, 67, 56, 3);
       },
       {{0, 1}, {30, 2}, {56, 1}}},
      {"entry 12's colour",
       [](Surface& s, HeadlessPicture&) { s.SetColour(12, 0xABCDEF); },
       {{16, 8}}},
      {"entries 12 and 105 again",
       [](Surface& s, HeadlessPicture&) {
         s.SetColour(12, 0x123456);
         s.SetColour(105, 0x654321);
       },
       {{5, 1}, {16, 8}}},
      {"entry 12, blitted as a change of colours only",
       [](Surface& s, HeadlessPicture&) { s.SetColour(12, 0x13579B); },
       {{16, 8}},
       true},
      {"row 40 redrawn",
       [](Surface& s, HeadlessPicture&) { SurfHLine(s, 0, 33, 40, 13); },
       {{40, 1}}},
      {"entry 13's colour, row 40 changed before",
       [](Surface& s, HeadlessPicture&) { s.SetColour(13, 0x0F0F0F); },
       {{24, 8}, {40, 1}}},
      {"row 50 and entry 102 together",
       [](Surface& s, HeadlessPicture&) {
         SurfHLine(s, 40, 45, 50, 7);
         s.SetColour(102, 0x00FF00);
       },
       {{2, 1}, {40, 1}, {50, 1}}},
      // Rows changed since the index was made are converted (and shown) whole.
      {"entry 40, in no row",
       [](Surface& s, HeadlessPicture&) { s.SetColour(40, 1); },
       {{40, 1}, {50, 1}}},
      {"most rows and a colour",
       [](Surface& s, HeadlessPicture&) {
         SurfFill(s, 0, 0, 20, 40, 9);
         s.SetColour(9, 0xFEDCBA);
       },
       {{0, Rows}}},
      {"every colour",
       [](Surface& s, HeadlessPicture&) {
         for (int e = 0; e < 256; ++e) s.SetColour(e, s.Colour(e) + 1);
       },
       changedRowsAtLeast},
      {"a filled rectangle on the image",
       [](Surface&, HeadlessPicture& p) { p.FillRect(0, 0, 67, 56, 0x0000FF); },
       {{0, Rows}}},
      {"a rectangle on the image, then a change of colours only: nothing is known",
       [](Surface& s, HeadlessPicture& p) {
         p.FillRect(5, 5, 9, 9, 0x00FFFF);
         s.SetColour(11, s.Colour(11) ^ 0x0F0F0F);
       },
       {{0, Rows}},
       true},
      {"three colours after it",
       [](Surface& s, HeadlessPicture&) {
         for (int e : {10, 11, 130}) s.SetColour(e, s.Colour(e) ^ 0xFFFFFF);
       },
       changedRowsAtLeast},
      {"an outlined rectangle on the image",
       [](Surface&, HeadlessPicture& p) { p.DrawRect(3, 3, 20, 20, 0x00FF00); },
       {{0, Rows}}},
      // The index is made in the blit that also changes rows: those rows are
      // converted, not only the entries' pixels rewritten.
      {"row 45 and entry 12 together, the index made then",
       [](Surface& s, HeadlessPicture&) {
         SurfHLine(s, 0, 33, 45, 20);
         s.SetColour(12, 0x2468AC);
       },
       {{16, 8}, {45, 1}}},
      {"a hidden byte past the row's shown part",
       [](Surface& s, HeadlessPicture&) { s.Pixels[100] ^= 0xFF; },
       {}},
  };
  std::vector<uint32_t> before = converted();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Label);
    step.Change(s, picture);
    const int repaints = picture.Repaints();
    EXPECT_EQ((step.ColoursOnly ? SurfBlitColours : SurfBlit)(picture, s), Rows);
    const std::vector<uint32_t> expected = converted();
    for (int py = 0; py < Rows; ++py)
      for (int px = 0; px < Width; ++px)
        ASSERT_EQ(picture.PixelAt(px, py), expected[static_cast<size_t>(py) * Width + px])
            << px << "," << py;
    const Runs shownRows = picture.Repaints() > repaints ? picture.RepaintedRows() : Runs{};
    if (step.Repainted != changedRowsAtLeast) {
      EXPECT_EQ(shownRows, step.Repainted);
    } else {
      std::vector<bool> repainted(Rows, false);
      for (const RowRun& run : shownRows)
        for (int r = run.First; r < run.First + run.Count; ++r) repainted[r] = true;
      for (int py = 0; py < Rows; ++py) {
        const bool changed =
            !std::equal(before.begin() + py * Width, before.begin() + (py + 1) * Width,
                        expected.begin() + py * Width);
        EXPECT_TRUE(!changed || repainted[py]) << "row " << py << " changed, not repainted";
      }
    }
    before = expected;
  }
}

TEST(Picture, RectanglesIncludeBothCornersAreClippedAndUseTheSystemLayout) {
  HeadlessPicture picture({150, 120});             // inside 6 x 4
  const uint32_t red = 0x0000FF, blue = 0xFF0000;  // system layout
  picture.FillRect(4, 3, 10, -5, red);             // corners in either order, clipped
  picture.DrawRect(0, 0, 2, 2, blue);
  const char* expected[] = {"BBB.RR", "B.B.RR", "BBB.RR", "....RR"};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const char c = expected[y][x];
      const uint32_t want = c == 'R' ? 0xFFFF0000u : c == 'B' ? 0xFF0000FFu : 0xFF000000u;
      EXPECT_EQ(picture.PixelAt(x, y), want) << x << "," << y;
    }
}

}  // namespace
}  // namespace kstv
