// SPDX-License-Identifier: GPL-3.0-or-later
// Sections of each level and their sprite graphics: which screens each section
// spans, the graphics set it shows its sprites with, the sprite palettes of
// each set; and the pattern page pairs of the sets, shared by the levels.
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/demo/DemoBuild.h"

namespace kstv::demo {
namespace {

constexpr int SectionCount = 24;     // further sections have one screen each and set 0
constexpr int GraphicsEntries = 25;  // a screen past the last section reads entry 24

void PlaceLevelSections(DemoBuild& build, int level) {
  const LevelDesign& design = *build.Designs[static_cast<size_t>(level)];
  std::vector<uint8_t> sections(SectionCount, 0x00);
  std::vector<uint8_t> graphics(2 * GraphicsEntries, 0x00);
  size_t screens = 0;
  for (size_t k = 0; k < design.Sections.size(); ++k) {
    const SectionDef& section = design.Sections[k];
    sections[k] = static_cast<uint8_t>(section.Scroll << 4 | (section.Screens - 1));
    graphics[2 * k] = section.Set;
    graphics[2 * k + 1] = section.Music;
    screens += section.Screens;
    if (design.SetSheets.at(section.Set) == NoSheet)
      throw std::logic_error(std::string("a section without sprites in ") + design.Name);
  }
  if (screens != design.Screens.size())
    throw std::logic_error(std::string("sections do not cover the screens of ") + design.Name);

  std::vector<uint8_t> palettes;
  for (const auto& set : design.SetPalettes)
    palettes.insert(palettes.end(), set.begin(), set.end());

  ImageBuilder& image = build.Image;
  const LevelPlaces& places = Places[level];
  const std::string of = " of level " + std::to_string(level);
  image.Place(places.SectionsAt(), sections, "section table" + of);
  image.Place(places.SectionGraphicsAt(), graphics, "section graphics table" + of);
  image.Place(places.SetPalettesAt(), palettes, "sprite palettes of the graphics sets" + of);
  image.Place(places.SpritePalettesAt(), design.SpritePalettes, "default sprite palettes" + of);

  LevelTable& table = build.Levels[static_cast<size_t>(level)];
  table.SetTable(8, places.SectionsAt(), Addressing::FirstBank,
                 "sections: screens - 1 in the low nibble");
  table.SetTable(9, places.SectionGraphicsAt(), Addressing::FirstBank,
                 "section graphics sets, 2 bytes each");
  table.SetTable(27, places.SetPalettesAt(), Addressing::FirstBank,
                 "sprite palettes 2, 3 per graphics set");
  table.SetTable(44, places.SpritePalettesAt(), Addressing::FirstBank, "default sprite palettes");
}

}  // namespace

void PlaceSections(DemoBuild& build) {
  for (int level = 0; level < LevelCount; ++level) PlaceLevelSections(build, level);
  std::vector<uint8_t> pairs;
  for (const auto& set : SetSpritePages)
    for (const int page : set) pairs.push_back(static_cast<uint8_t>(page));
  build.Image.Place(PagePairsAt, pairs, "sprite page pairs");
  build.PagePairsPosition = static_cast<int32_t>(PagePairsAt + 1);
}

}  // namespace kstv::demo
