// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern pages, counted from each level's page 0: the level's background
// sheet at pages p0 and p1, the common sprite sheet at pages 0 and 1, the sheet
// of each graphics set its sections show at the set's two pages.
#include <span>
#include <string>

#include "tools/demo/DemoBuild.h"

namespace kstv::demo {
namespace {

// The sheet is split into two halves of 128 tiles, each two pages long. A number in pages names
// the first page of its half, so page 4 stands for 4 and 5, and the halves may lie apart.
void PlaceSheet(ImageBuilder& image, int level, const int (&pages)[2], const TileSheet& sheet,
                const std::string& what) {
  const std::vector<uint8_t> bytes = sheet.Bytes();
  const std::span<const uint8_t> all(bytes);
  image.Place(PageOffset(level, pages[0]), all.first(2 * PageSize), what + " 0..127");
  image.Place(PageOffset(level, pages[1]), all.subspan(2 * PageSize), what + " 128..255");
}

}  // namespace

// Needs build.Designs filled for every level, since each pointer is followed here. The sheets stay
// in build.Sprites and build.Backgrounds after their bytes are placed.
void PlacePatterns(DemoBuild& build) {
  build.Sprites = MakeSpriteSheets();
  ImageBuilder& image = build.Image;
  for (int level = 0; level < LevelCount; ++level) {
    const LevelDesign& design = *build.Designs[static_cast<size_t>(level)];
    const LevelPlaces& places = Places[level];
    const std::string of = " of level " + std::to_string(level);
    TileSheet& background = build.Backgrounds[static_cast<size_t>(level)];
    background = design.Background();
    PlaceSheet(image, level, {places.BgPage0, places.BgPage1}, background, "background tiles" + of);
    image.Place(PageOffset(level, CommonSpritePage), build.Sprites.Common.Bytes(),
                "common sprite tiles" + of);
    for (int set = 0; set < 4; ++set) {
      const int sheet = design.SetSheets[static_cast<size_t>(set)];
      // NoSheet has to be caught before it is used as an index into Sets. The pages of such a set
      // receive nothing.
      if (sheet == NoSheet) continue;
      const std::vector<uint8_t> sprites =
          build.Sprites.Sets.at(static_cast<size_t>(sheet)).Bytes();
      // set picks the destination pages and sheet the pictures; the two numbers need not agree.
      const std::span<const uint8_t> pages(sprites);
      const std::string what = "sprite set " + std::to_string(set) + of;
      image.Place(PageOffset(level, SetSpritePages[set][0]), pages.first(PageSize), what + ", c0");
      // Takes all that follows the first page, so a set's sheet must be two pages long to stay
      // within its pair.
      image.Place(PageOffset(level, SetSpritePages[set][1]), pages.subspan(PageSize),
                  what + ", c1");
    }
    // One byte is stored for each number, so a background page must lie in 0..255.
    const uint8_t bgPages[2] = {static_cast<uint8_t>(places.BgPage0),
                                static_cast<uint8_t>(places.BgPage1)};
    image.Place(places.BgPagesAt(), bgPages, "background page numbers" + of);

    LevelTable& table = build.Levels[static_cast<size_t>(level)];
    table.SetNumber(2, static_cast<int32_t>(PageOffset(level, 0)), "file offset of pattern page 0");
    // Points at the two bytes placed above; both calls must use the same BgPagesAt().
    table.SetTable(25, places.BgPagesAt(), Addressing::FirstBank,
                   "background pattern page numbers");
  }
}

}  // namespace kstv::demo
