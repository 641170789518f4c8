// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks, structures, layouts and screens of each level into its second bank.
// Structures are the distinct 2 x 2 groups of blocks that the level's layouts
// use, numbered in the order the layouts first use them.
#include "tools/demo/DemoLevel.h"

#include <map>
#include <stdexcept>
#include <string>

#include "tools/demo/DemoBuild.h"

namespace kstv::demo {
namespace {

using Structure = std::array<uint8_t, 4>;  // top-left, top-right, bottom-left, bottom-right

// The row is not checked, so callers must keep it within 0..15; MakeLayouts reaches 2 * 7 + 1 = 15
// at most.
uint8_t BlockAt(const BlockSet& blocks, const LayoutMap& map, int row, int col) {
  const std::string_view line = map[static_cast<size_t>(row)];
  // Checked before the line is indexed, since string_view does no bounds check of its own. A row
  // left out of a map is an empty view and ends here too.
  if (line.size() != 16)
    throw std::logic_error("layout row of " + std::to_string(line.size()) +
                           " blocks: " + std::string(line));
  const auto it = blocks.ByKey.find(line[static_cast<size_t>(col)]);
  if (it == blocks.ByKey.end())
    throw std::logic_error(std::string("no block for layout key ") +
                           line[static_cast<size_t>(col)]);
  return it->second;
}

struct Layouts {
  std::vector<Structure> Structures;
  std::vector<uint8_t> Bytes;  // 64 structure numbers per layout
};

// Numbers structures across all layouts of the level, so a group of blocks used again in a later
// layout keeps its first number.
Layouts MakeLayouts(const LevelDesign& design, const BlockSet& blocks) {
  Layouts result;
  std::map<Structure, uint8_t> numbers;
  for (const LayoutMap& map : design.Layouts)
    for (int sr = 0; sr < 8; ++sr)
      for (int sc = 0; sc < 8; ++sc) {
        // Structure row 1, column 2 takes block rows 2 and 3, columns 4 and 5.
        const Structure s = {
            BlockAt(blocks, map, 2 * sr, 2 * sc), BlockAt(blocks, map, 2 * sr, 2 * sc + 1),
            BlockAt(blocks, map, 2 * sr + 1, 2 * sc), BlockAt(blocks, map, 2 * sr + 1, 2 * sc + 1)};
        // emplace leaves an existing entry alone, so it->second is the old number for a known
        // group and the next free one for a new group. The size must be read before the push_back
        // below. With over 256 structures the cast would wrap, but the check after the loops
        // throws before such numbers are used.
        auto [it, added] = numbers.emplace(s, static_cast<uint8_t>(result.Structures.size()));
        if (added) result.Structures.push_back(s);
        result.Bytes.push_back(it->second);
      }
  // Structure 255 is never looked at by the tile palette search; keep below it.
  if (result.Structures.size() > 255)
    throw std::logic_error(std::string("more than 255 structures in ") + design.Name);
  // 16 layouts of 64 bytes fill 0x900..0xCFF of the second bank; one more would run into the
  // screen table at 0xD00.
  if (design.Layouts.size() > MaxLayouts)
    throw std::logic_error(std::string("more layouts than room in ") + design.Name);
  for (uint8_t layout : design.Screens)
    if (layout >= design.Layouts.size())
      throw std::logic_error(std::string("a screen without its layout in ") + design.Name);
  return result;
}

// Reads the level's design and background from build, so both have to be there before the call;
// writes the tables into the image and their places into the level's config table.
void PlaceLevel(DemoBuild& build, int level) {
  const LevelDesign& design = *build.Designs[static_cast<size_t>(level)];
  const BlockSet blocks = MakeBlocks(design, build.Backgrounds[static_cast<size_t>(level)]);
  const Layouts layouts = MakeLayouts(design, blocks);

  // Unused structure slots name block 0xFF, which the tile palette search skips.
  std::vector<uint8_t> structures(4 * 256, 0xFF);
  // The four blocks of a structure lie side by side, structure 3 at bytes 12..15, whereas the
  // block tile table keeps each quarter in a run of 256.
  for (size_t s = 0; s < layouts.Structures.size(); ++s)
    for (size_t i = 0; i < 4; ++i) structures[4 * s + i] = layouts.Structures[s][i];

  ImageBuilder& image = build.Image;
  const LevelPlaces& places = Places[level];
  const std::string of = " of level " + std::to_string(level);
  image.Place(places.BlockTilesAt(), blocks.Tiles, "block tile table" + of);
  image.Place(places.BlockAttrsAt(), blocks.Attributes, "block attribute table" + of);
  image.Place(places.StructuresAt(), structures, "structure table" + of);
  image.Place(places.LayoutsAt(), layouts.Bytes, "screen layout table" + of);
  image.Place(places.ScreensAt(), design.Screens, "screen table" + of);
  // Place takes a span, so the single byte needs a variable whose address it can use.
  const auto bank = static_cast<uint8_t>(places.SecondBank);
  image.Place(places.SecondBankAt(), std::span<const uint8_t>(&bank, 1), "second bank number" + of);

  LevelTable& table = build.Levels[static_cast<size_t>(level)];
  table.SetTable(3, places.BlockTilesAt(), Addressing::SecondBank, "block tile table, 4 x 256");
  table.SetTable(4, places.BlockAttrsAt(), Addressing::SecondBank,
                 "block attributes: type, palette");
  table.SetTable(5, places.StructuresAt(), Addressing::SecondBank, "structures of 2 x 2 blocks");
  table.SetTable(6, places.LayoutsAt(), Addressing::SecondBank,
                 "screen layouts of 8 x 8 structures");
  table.SetTable(7, places.ScreensAt(), Addressing::SecondBank, "screen table: layout per screen");
  // These entries hold the highest index, not the count: 16 layouts give 15. Casting before
  // subtracting keeps the arithmetic signed.
  table.SetNumber(16, static_cast<int32_t>(design.Screens.size()) - 1, "highest screen");
  table.SetNumber(17, static_cast<int32_t>(design.Layouts.size()) - 1, "highest layout");
  // Addressed through the first bank because this byte is what tells where the second bank is.
  table.SetTable(26, places.SecondBankAt(), Addressing::FirstBank, "byte: bank of type-2 entries");
}

}  // namespace

void PlaceLevels(DemoBuild& build) {
  for (int level = 0; level < LevelCount; ++level) PlaceLevel(build, level);
}

}  // namespace kstv::demo
