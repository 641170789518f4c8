// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "config/Errors.h"
#include "game/ScreenUpdate.h"
#include "tests/support/EnemyLevel.h"
#include "tests/support/LevelOn.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

// Exercises the step from a screen number to a section and on to that section's sprite pages and
// palettes. FindSection turns the number into a section index, ReadSectionGraphics adds the
// graphics set, and UpdateScreenSection stores the result in the program's level and three
// surfaces. The last test breaks one table at a time and expects a named error with the earlier
// state kept.
TEST(ScreenUpdate, SectionsCountScreensByTheirLowNibbles) {
  // Low nibbles 2, 0, 1, then 0: the high nibbles play no part.
  std::vector<uint8_t> sections(24, 0xF0);
  sections[0] = 0x52;
  sections[1] = 0x00;
  sections[2] = 0x31;
  const GameImage rom = test::ImageWith(1000, sections);
  const test::LevelOn level(rom, {{LevelEntry::Sections, 1000}});
  struct Case {
    int Screen, Section;
  };
  // A section spans its low nibble plus one screens: sections 0, 1 and 2 hold screens 0..2, 3 and
  // 4..5. The other 21 hold one each, so section 23 ends at screen 26, and 27, 1000 and -1 all
  // give 24.
  const Case cases[] = {{0, 0}, {2, 0},   {3, 1},   {4, 2},     {5, 2},
                        {6, 3}, {26, 23}, {27, 24}, {1000, 24}, {-1, 24}};
  for (const Case& c : cases)
    EXPECT_EQ(FindSection(level.Level(), c.Screen), c.Section) << "screen " << c.Screen;
}

TEST(ScreenUpdate, SetsTheSectionsSpritePagesAndPalettes) {
  test::EnemyLevel level;
  Program& p = level.P();
  level.InitSurfaces();
  p.CurScreen = 5;  // section 1 (screens 4..7), graphics set 1, pages 4 and 5
  UpdateScreenSection(p);
  EXPECT_EQ(p.CurSection, 1);
  const FileOffset page0 = test::EnemyLevel::SpritePage0;
  // A page is 1024 bytes, or 64 tiles of 16, so tiles 128..191 come from page 4 and 192..255 from
  // page 5.
  EXPECT_EQ(p.Level.SprTileAddr[127], page0 + 16 * 127);  // pages 0 and 1 stay
  EXPECT_EQ(p.Level.SprTileAddr[128], page0 + 4 * 1024);
  EXPECT_EQ(p.Level.SprTileAddr[191], page0 + 4 * 1024 + 16 * 63);
  EXPECT_EQ(p.Level.SprTileAddr[192], page0 + 5 * 1024);
  EXPECT_EQ(p.Level.SprTileAddr[255], page0 + 5 * 1024 + 16 * 63);

  for (const Surface* s : {&p.SurfEnemScreen, &p.SurfEnemPal, &p.SurfEnemTile}) {
    for (int i = 0; i < 16; ++i) {
      // Sprite palette bytes of set 1 (and set 2 for 80..87) are 0x40 + 8 + i.
      const uint32_t expected = i % 4 == 0 ? Purple : p.Colours.NesColor[0x48 + i];
      EXPECT_EQ(s->Colour(72 + i), expected) << "entry " << 72 + i;
    }
    EXPECT_EQ(s->Colour(65), p.Colours.NesColor[0x21]) << "palettes 0 and 1 stay";
  }
}

TEST(ScreenUpdate, AScreenPastTheSectionsReadsSection24) {
  test::EnemyLevel level;
  Program& p = level.P();
  // The 2 written here must come back as the graphics set even though no section holds screen 200.
  level.Set(level.E(9) + 48, 2);
  p.CurScreen = 200;
  const SectionGraphics g = ReadSectionGraphics(p);
  EXPECT_EQ(g.Section, NoSection);
  EXPECT_EQ(g.GraphicsSet, 2);
}

TEST(ScreenUpdate, AFailureNamesTheTableAndChangesNothing) {
  struct Case {
    const char* Name;
    void (*Break)(test::EnemyLevel&);
    const char* Expected;
  };
  const Case cases[] = {
      // The graphics set is a byte of the image: its offset is named.
      {"page pairs", [](test::EnemyLevel& l) { l.P().Cfg.CfgData[200] = 600000; },
       "config ID 10, entry 0 gives position 600000, outside \"velbrand.nes\" (1..524304), for "
       "the sprite page pair of graphics set 0 (the byte at offset 0x30B40 of \"velbrand.nes\")"},
      {"sprite palettes", [](test::EnemyLevel& l) { l.P().Level.LevelPtr[0][27] = 524300; },
       "level 0, entry 27 gives position 524300, and positions 524301..524315 are outside "
       "\"velbrand.nes\" (1..524304), for the sprite palettes of graphics set 0 (the byte at "
       "offset 0x30B40 of \"velbrand.nes\")"},
      {"section table", [](test::EnemyLevel& l) { l.P().Level.LevelPtr[0][8] = -3; },
       "level 0, entry 8 gives position -3, outside \"velbrand.nes\" (1..524304), for the "
       "section table"},
  };
  for (const Case& c : cases) {
    test::EnemyLevel broken;
    broken.InitSurfaces();
    // A marker unlike the section an update would store, so a write made before the error shows up
    // below.
    broken.P().CurSection = 7;
    c.Break(broken);
    // A copy, not a reference: it has to keep the colours from before the failed update.
    const auto colours = broken.P().SurfEnemTile.Info;
    try {
      UpdateScreenSection(broken.P());
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const PositionError& e) {
      EXPECT_EQ(e.what(), std::string(c.Expected)) << c.Name;
    }
    EXPECT_EQ(broken.P().CurSection, 7) << c.Name;
    EXPECT_EQ(broken.P().Level.SprTileAddr[128], 0) << c.Name;
    // Entry 73 is one that a successful update rewrites, unlike entry 72, which is Purple either
    // way.
    EXPECT_EQ(broken.P().SurfEnemTile.Colour(73), colours.bmiColors[73]) << c.Name;
  }
}

}  // namespace
}  // namespace kstv
