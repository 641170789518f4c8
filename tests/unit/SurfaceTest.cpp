#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "config/Errors.h"
#include "game/Program.h"
#include "game/SurfaceColours.h"
#include "render/KVR_Render.h"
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

// A blit converts only rows that changed; the picture must still show exactly
// what converting every row gives, after changed rows, a changed colour, a
// rectangle drawn onto the image, and a surface of another size.
TEST(SurfBlit, ShowsWhatAFullConversionShowsAfterEveryKindOfChange) {
  const PictureDesign design{1080, 915};  // inside 68 x 57
  HeadlessPicture picture(design);
  Surface s = test::BareSurface(design.WidthTwips, design.InsideHeight());
  uint32_t x = 12345;
  for (uint8_t& p : s.Pixels) p = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  for (int i = 0; i < 256; ++i) s.SetColour(i, 0x10101u * static_cast<uint32_t>(i));
  auto expectFullConversion = [&](const char* label) {
    HeadlessPicture full(design);
    ASSERT_EQ(SetDIBits({}, full.PersistentImage(), 0, 57, s.Pixels, s.Info, DIB_RGB_COLORS), 57);
    for (int py = 0; py < 57; ++py)
      for (int px = 0; px < 68; ++px)
        ASSERT_EQ(picture.PixelAt(px, py), full.PixelAt(px, py)) << label << " " << px << "," << py;
  };
  struct Step {
    const char* Label;
    void (*Change)(Surface&, HeadlessPicture&);
  };
  const Step steps[] = {
      {"first blit", [](Surface&, HeadlessPicture&) {}},
      {"nothing changed", [](Surface&, HeadlessPicture&) {}},
      {"rows 0, 30..31 and 56",
       [](Surface& s, HeadlessPicture&) {
         SurfHLine(s, 0, 67, 0, 1);
         SurfFill(s, 5, 30, 9, 31, 2);
         SurfHLine(s, 60, 67, 56, 3);
       }},
      {"a colour", [](Surface& s, HeadlessPicture&) { s.SetColour(s.Pixels[500], 0xABCDEF); }},
      {"a filled rectangle on the image",
       [](Surface&, HeadlessPicture& p) { p.FillRect(0, 0, 67, 56, 0x0000FF); }},
      {"an outlined rectangle on the image",
       [](Surface&, HeadlessPicture& p) { p.DrawRect(3, 3, 20, 20, 0x00FF00); }},
      {"a hidden byte past the row's shown part",
       [](Surface& s, HeadlessPicture&) { s.Pixels[100] ^= 0xFF; }},
  };
  for (const Step& step : steps) {
    step.Change(s, picture);
    EXPECT_EQ(SurfBlit(picture, s), 57) << step.Label;
    expectFullConversion(step.Label);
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
