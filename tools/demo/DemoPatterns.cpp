// Pattern pages: the background sheet at pages p0 and p1, the common sprite
// sheet at pages 0 and 1, each graphics set's sheet at its own two pages.
#include <span>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoMap.h"
#include "tools/demo/DemoTiles.h"

namespace kstv::demo {

void PlacePatterns(DemoBuild& build) {
  build.Background = MakeBackgroundTiles();
  build.Sprites = MakeSpriteSheets();
  ImageBuilder& image = build.Image;

  const std::vector<uint8_t> background = build.Background.Bytes();
  const std::span<const uint8_t> all(background);
  image.Place(PageOffset(BgPage0), all.first(2 * PageSize), "background tiles 0..127");
  image.Place(PageOffset(BgPage1), all.subspan(2 * PageSize), "background tiles 128..255");
  image.Place(PageOffset(CommonSpritePage), build.Sprites.Common.Bytes(), "common sprite tiles");
  for (int set = 0; set < SpriteSetCount; ++set) {
    const std::vector<uint8_t> sprites = build.Sprites.Sets[static_cast<size_t>(set)].Bytes();
    const std::span<const uint8_t> pages(sprites);
    image.Place(PageOffset(SetSpritePages[set][0]), pages.first(PageSize), "sprite set page c0");
    image.Place(PageOffset(SetSpritePages[set][1]), pages.subspan(PageSize), "sprite set page c1");
  }
  const uint8_t pages[2] = {BgPage0, BgPage1};
  image.Place(BgPagesAt, pages, "background page numbers");

  build.Level.SetNumber(2, static_cast<int32_t>(PatternBase), "file offset of pattern page 0");
  build.Level.SetTable(25, BgPagesAt, Addressing::FirstBank, "background pattern page numbers");
}

}  // namespace kstv::demo
