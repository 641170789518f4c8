// Blocks, structures, layouts and screens into the second bank. Structures
// are the distinct 2 x 2 groups of blocks that the layouts use, numbered in
// the order the layouts first use them.
#include "tools/demo/DemoLevel.h"

#include <map>
#include <stdexcept>
#include <string>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoMap.h"

namespace kstv::demo {
namespace {

using Structure = std::array<uint8_t, 4>;  // top-left, top-right, bottom-left, bottom-right

uint8_t BlockAt(const BlockSet& blocks, const std::array<std::string_view, 16>& map, int row,
                int col) {
  const std::string_view line = map[static_cast<size_t>(row)];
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

Layouts MakeLayouts(const BlockSet& blocks) {
  Layouts result;
  std::map<Structure, uint8_t> numbers;
  for (const auto& map : LayoutMaps())
    for (int sr = 0; sr < 8; ++sr)
      for (int sc = 0; sc < 8; ++sc) {
        const Structure s = {
            BlockAt(blocks, map, 2 * sr, 2 * sc), BlockAt(blocks, map, 2 * sr, 2 * sc + 1),
            BlockAt(blocks, map, 2 * sr + 1, 2 * sc), BlockAt(blocks, map, 2 * sr + 1, 2 * sc + 1)};
        auto [it, added] = numbers.emplace(s, static_cast<uint8_t>(result.Structures.size()));
        if (added) result.Structures.push_back(s);
        result.Bytes.push_back(it->second);
      }
  // Structure 255 is never looked at by the tile palette search; keep below it.
  if (result.Structures.size() > 255) throw std::logic_error("more than 255 structures");
  return result;
}

}  // namespace

void PlaceLevel(DemoBuild& build) {
  const BlockSet blocks = MakeBlocks(build.Background);
  build.BlockTypeNames = BlockTypeNames();
  const Layouts layouts = MakeLayouts(blocks);

  // Unused structure slots name block 0xFF, which the tile palette search skips.
  std::vector<uint8_t> structures(4 * 256, 0xFF);
  for (size_t s = 0; s < layouts.Structures.size(); ++s)
    for (size_t i = 0; i < 4; ++i) structures[4 * s + i] = layouts.Structures[s][i];

  ImageBuilder& image = build.Image;
  image.Place(BlockTilesAt, blocks.Tiles, "block tile table");
  image.Place(BlockAttrsAt, blocks.Attributes, "block attribute table");
  image.Place(StructuresAt, structures, "structure table");
  image.Place(LayoutsAt, layouts.Bytes, "screen layout table");
  image.Place(ScreensAt, ScreenLayouts(), "screen table");
  const uint8_t bank = SecondBank;
  image.Place(SecondBankAt, std::span<const uint8_t>(&bank, 1), "second bank number");

  LevelTable& level = build.Level;
  level.SetTable(3, BlockTilesAt, Addressing::SecondBank, "block tile table, 4 x 256");
  level.SetTable(4, BlockAttrsAt, Addressing::SecondBank, "block attributes: type, palette");
  level.SetTable(5, StructuresAt, Addressing::SecondBank, "structures of 2 x 2 blocks");
  level.SetTable(6, LayoutsAt, Addressing::SecondBank, "screen layouts of 8 x 8 structures");
  level.SetTable(7, ScreensAt, Addressing::SecondBank, "screen table: layout per screen");
  level.SetNumber(16, static_cast<int32_t>(ScreenLayouts().size()) - 1, "highest screen");
  level.SetNumber(17, static_cast<int32_t>(LayoutMaps().size()) - 1, "highest layout");
  level.SetTable(26, SecondBankAt, Addressing::FirstBank, "byte: bank of type-2 entries");
}

}  // namespace kstv::demo
