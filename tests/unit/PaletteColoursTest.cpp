// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "config/Errors.h"
#include "game/PaletteColours.h"
#include "game/ScreenUpdate.h"
#include "tests/support/EnemyLevel.h"

namespace kstv {
namespace {

using test::EnemyLevel;

// Follows a picked palette colour to its image byte, through a write, and on to the surfaces that
// show it. Background entries count from the level's palette set and sprite entries from the set
// of the current section's graphics, 8 bytes each. The first colour of the four background
// palettes is one shared byte, so entries 0, 4 and 12 lead to the same position, while a sprite
// palette's first colour is no entry at all. A write changes the image only; RecolourSurfaces has
// to follow before the surfaces show it.
TEST(PaletteColours, EachPickedEntryNamesItsByteAndColourZeroIsTheSharedOne) {
  EnemyLevel level;
  Program& p = level.P();
  p.CurScreen = 5;  // section 1
  const int g = ReadSectionGraphics(p).GraphicsSet;
  struct Case {
    PickedColour Picked;
    RomPos Want;
    const char* Step;
  };
  const Case cases[] = {
      {{false, 0}, level.E(15), "Palette Colour 0"},
      {{false, 4}, level.E(15), "Palette Colour 4"},
      {{false, 12}, level.E(15), "Palette Colour 12"},
      {{false, 6}, level.E(15) + 6, "Palette Colour 6"},
      {{false, 15}, level.E(15) + 15, "Palette Colour 15"},
      {{true, 1}, level.E(27) + 8 * g + 1, "Sprite Colour 1"},
      {{true, 7}, level.E(27) + 8 * g + 7, "Sprite Colour 7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaletteEntryPosition(p, c.Picked), c.Want) << c.Step;
    EXPECT_EQ(PaletteColourStepName(c.Picked), c.Step);
  }
  for (const PickedColour none :
       {PickedColour{false, 16}, PickedColour{false, -1}, PickedColour{true, 0},
        PickedColour{true, 4}, PickedColour{true, 8}})
    EXPECT_FALSE(IsPaletteEntry(none)) << none.Entry;
}

TEST(PaletteColours, AWriteChangesOneByteAndTheSurfacesTakeItsColour) {
  EnemyLevel level;
  level.InitSurfaces();
  Program& p = level.P();
  // Loads the section's colours into the surfaces first, so the later comparison starts from what
  // the section really shows.
  UpdateScreenSection(p);
  const std::vector<uint8_t> before(p.RomImage.Bytes().begin(), p.RomImage.Bytes().end());
  SetPaletteColour(p, {false, 8}, 0x2C);  // colour 0 of palette 2: the set's byte 0
  const FileOffset at = OffsetOfPos(level.E(15));
  // The loop covers the whole image, so it also proves that bytes 4, 8 and 12 of the set stay as
  // they were.
  for (size_t k = 0; k < before.size(); ++k)
    EXPECT_EQ(p.RomImage.Bytes()[k], k == at ? 0x2C : before[k]) << k;
  EXPECT_TRUE(TouchesColours(LevelOf(p), std::vector<ByteEdit>{{at, before[at], 0x2C}}));
  const FileOffset tiles = OffsetOfPos(level.E(3));  // below every palette table
  EXPECT_FALSE(TouchesColours(LevelOf(p), std::vector<ByteEdit>{{tiles, 0, 1}}));

  // Kept from before the write, so the last check can tell a new colour from one that was there
  // already.
  const uint32_t sprite = p.SurfEnemPal.Colour(FirstSectionEntry + 5);
  SetPaletteColour(p, {true, 5}, 0x11);
  RecolourSurfaces(p);
  // The one byte written above must reach the first colour of all four palettes, and their dimmed
  // copies 16 entries higher.
  for (const int shared : {0, 4, 8, 12}) {
    EXPECT_EQ(p.SurfEnemScreen.Colour(shared), p.Colours.NesColor[0x2C]);
    EXPECT_EQ(p.SurfEnemScreen.Colour(16 + shared), p.Colours.NesColorDim[0x2C]);
  }
  EXPECT_EQ(p.SurfEnemPal.Colour(FirstSectionEntry + 5), p.Colours.NesColor[0x11]);
  EXPECT_NE(p.SurfEnemPal.Colour(FirstSectionEntry + 5), sprite);
  EXPECT_TRUE(p.SurfTsa.Pixels.empty()) << "a surface not created stays so";
}

TEST(PaletteColours, ATableOutsideTheImageIsNamedAndNothingIsWritten) {
  EnemyLevel level;
  Program& p = level.P();
  // The set starts past the last position, so its entry 3 cannot lie inside the image either.
  p.Level.LevelPtr[0][15] = GameImage::Size + 5;
  EXPECT_THROW(SetPaletteColour(p, {false, 3}, 0x10), PositionError);
}

}  // namespace
}  // namespace kstv
