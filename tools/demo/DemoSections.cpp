// Sections of the level and their sprite graphics: which screens each section
// spans, the graphics set it shows its sprites with, the pattern pages and
// sprite palettes of each set.
#include <stdexcept>
#include <vector>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoMap.h"

namespace kstv::demo {
namespace {

struct Section {
  uint8_t Screens;  // number of screens
  uint8_t Scroll;   // high nibble of the section byte (the editor ignores it)
  uint8_t Set;      // graphics set
  uint8_t Music;    // second byte of the graphics table (not read)
};

// Meadow, lake, castle; further sections have one screen each and set 0.
constexpr Section Sections[] = {{6, 1, 0, 2}, {5, 2, 1, 3}, {5, 3, 2, 4}};
constexpr int SectionCount = 24;
constexpr int GraphicsEntries = 25;  // a screen past the last section reads entry 24

// Sprite palettes 2 and 3 of each graphics set (byte 0 of each is not used);
// set 3 is used by no section but is read as the set after set 2.
constexpr uint8_t SetPalettes[4][8] = {
    {0x0F, 0x0F, 0x18, 0x38, 0x0F, 0x0A, 0x1A, 0x26},  // meadow: snail, bee / snapper
    {0x0F, 0x0F, 0x16, 0x37, 0x0F, 0x01, 0x23, 0x34},  // lake: fish / crab, jelly
    {0x0F, 0x0F, 0x10, 0x30, 0x0F, 0x0F, 0x16, 0x28},  // castle: knight / ghost, flame
    {0x0F, 0x0F, 0x19, 0x39, 0x0F, 0x0F, 0x1C, 0x3C}};

// The level's default sprite palettes 0..3: the hero and common enemies use
// 0 and 1; 2 and 3 are replaced by each section's set.
constexpr uint8_t DefaultSpritePalettes[16] = {0x0F, 0x0F, 0x16, 0x36, 0x0F, 0x0F, 0x12, 0x30,
                                               0x0F, 0x0F, 0x18, 0x38, 0x0F, 0x0A, 0x1A, 0x26};

}  // namespace

void PlaceSections(DemoBuild& build) {
  std::vector<uint8_t> sections(SectionCount, 0x00);
  std::vector<uint8_t> graphics(2 * GraphicsEntries, 0x00);
  int screens = 0;
  for (size_t k = 0; k < std::size(Sections); ++k) {
    sections[k] = static_cast<uint8_t>(Sections[k].Scroll << 4 | (Sections[k].Screens - 1));
    graphics[2 * k] = Sections[k].Set;
    graphics[2 * k + 1] = Sections[k].Music;
    screens += Sections[k].Screens;
  }
  if (screens != static_cast<int>(ScreenLayouts().size()))
    throw std::logic_error("sections do not cover the screens");

  std::vector<uint8_t> pairs, palettes;
  for (int set = 0; set < 4; ++set) {
    pairs.push_back(static_cast<uint8_t>(SetSpritePages[set][0]));
    pairs.push_back(static_cast<uint8_t>(SetSpritePages[set][1]));
    palettes.insert(palettes.end(), std::begin(SetPalettes[set]), std::end(SetPalettes[set]));
  }

  ImageBuilder& image = build.Image;
  image.Place(SectionsAt, sections, "section table");
  image.Place(SectionGraphicsAt, graphics, "section graphics table");
  image.Place(PagePairsAt, pairs, "sprite page pairs");
  image.Place(SetPalettesAt, palettes, "sprite palettes of the graphics sets");
  image.Place(SpritePalettesAt, DefaultSpritePalettes, "default sprite palettes");

  LevelTable& level = build.Level;
  level.SetTable(8, SectionsAt, Addressing::FirstBank, "sections: screens - 1 in the low nibble");
  level.SetTable(9, SectionGraphicsAt, Addressing::FirstBank,
                 "section graphics sets, 2 bytes each");
  level.SetTable(27, SetPalettesAt, Addressing::FirstBank, "sprite palettes 2, 3 per graphics set");
  level.SetTable(44, SpritePalettesAt, Addressing::FirstBank, "default sprite palettes");
  build.PagePairsPosition = static_cast<int32_t>(PagePairsAt + 1);
}

}  // namespace kstv::demo
