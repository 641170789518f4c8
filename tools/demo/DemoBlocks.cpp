// SPDX-License-Identifier: GPL-3.0-or-later
// The blocks: four tiles, a palette and a block type each; the meadow's designs.
#include <stdexcept>
#include <string>

#include "tools/demo/DemoMeadow.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Turns a level design's list of blocks into a full set of 256, each with four tile numbers and
// one attribute byte. MakeBlocks runs the steps in a fixed order: the designed blocks from number
// 0, then the font, then recoloured copies up to 255, each step starting at the block number the
// last one returned. Tile numbers come from the level's background sheet, looked up by picture
// name. The meadow's own table and type names are handed out by two small accessors, while
// MakeBlocks serves whatever design it is given. Type values must stay within 0 to 15, because
// they share the attribute byte with the palette.
enum BlockType : uint8_t {
  Air, Solid, Platform, Water, Ladder, Spikes, Bonus, Breakable, CoinType, PipeType,
  SlopeUp, SlopeDown, Door, Scenery, Hidden, Exit
};

// Indexed by the value of BlockType, so both lists must keep the same order; a new type needs its
// name at the same position.
constexpr const char* TypeNames[16] = {
    "Air",     "Solid",    "Platform",   "Water",      "Ladder", "Spikes",
    "Bonus Block", "Breakable", "Coin",  "Pipe Entry", "Slope Up", "Slope Down",
    "Door",    "Scenery",  "Hidden",     "Level Exit"};

// Fills the quarters a block leaves empty, as in the fence, whose two upper quarters are Sky. It
// is looked up in the sheet by name like any other picture.
constexpr Quarter Sky{"sky", 0, 0};

// The meadow's designed blocks, in TSA order. Palettes: 0 earth, 1 foliage, 2
// water and sky, 3 gold.
constexpr BlockDef Designed[] = {
    {'.', {Sky, Sky, Sky, Sky}, 2, Air},
    Whole('c', "cloud", 2, Air),
    Whole('C', "cloud", 2, Air, 2),
    Whole('o', "cloud_small", 2, Air),
    Whole('b', "bush", 1, Scenery),
    Whole('B', "bush", 1, Scenery, 2),
    Whole('(', "hill_left", 1, Scenery),
    Whole(')', "hill_right", 1, Scenery),
    Whole('n', "hill_top", 1, Scenery),
    Whole('j', "hill_body", 1, Scenery),
    Whole('1', "tree_crown", 1, Scenery),
    Whole('2', "tree_crown", 1, Scenery, 2),
    Whole('3', "tree_crown", 1, Scenery, 0, 2),
    Whole('4', "tree_crown", 1, Scenery, 2, 2),
    {'t', {Sky, {"tree_trunk", 0, 0}, Sky, {"tree_trunk", 0, 1}}, 0, Scenery},
    {'y', {{"tree_trunk", 1, 0}, Sky, {"tree_trunk", 1, 1}, Sky}, 0, Scenery},
    Whole('A', "pine", 1, Scenery),
    Whole('a', "pine", 1, Scenery, 0, 2),
    Whole('G', "ground_top", 0, Solid),
    Whole('D', "dirt", 0, Solid),
    {'[', {{"ground_edge_left", 0, 0}, {"ground_top", 1, 0}, {"ground_edge_left", 0, 1},
           {"ground_top", 1, 1}}, 0, Solid},
    {']', {{"ground_top", 0, 0}, {"ground_edge_right", 0, 0}, {"ground_top", 0, 1},
           {"ground_edge_right", 0, 1}}, 0, Solid},
    {'<', {{"dirt_edge_left", 0, 0}, {"dirt", 1, 0}, {"dirt_edge_left", 0, 1}, {"dirt", 1, 1}},
     0, Solid},
    {'>', {{"dirt", 0, 0}, {"dirt_edge_right", 0, 0}, {"dirt", 0, 1}, {"dirt_edge_right", 0, 1}},
     0, Solid},
    Whole('/', "slope_up", 0, SlopeUp),
    Whole('\\', "slope_down", 0, SlopeDown),
    Whole('#', "bricks", 0, Breakable),
    Whole('S', "stone", 2, Solid),
    Whole('W', "castle_wall", 2, Scenery),
    Whole('M', "battlement", 2, Scenery),
    Whole('O', "castle_window", 2, Scenery),
    Whole('g', "castle_gate", 2, Door),
    Whole('e', "castle_gate", 2, Door, 0, 2),
    Whole('?', "bonus", 3, Bonus),
    Whole('u', "bonus_used", 3, Solid),
    Whole('$', "coin", 3, CoinType),
    Whole('p', "pipe_top", 1, PipeType),
    Whole('P', "pipe_top", 1, PipeType, 2),
    Repeated('i', "pipe_body", 1, Solid),
    Repeated('I', "pipe_body", 1, Solid, 2),
    {'K', {{"column_cap", 0, 0}, {"column_cap", 1, 0}, {"column_shaft", 0, 0},
           {"column_shaft", 1, 0}}, 2, Platform},
    Repeated('k', "column_shaft", 2, Scenery),
    {'z', {{"column_shaft", 0, 0}, {"column_shaft", 1, 0}, {"column_base", 0, 0},
           {"column_base", 1, 0}}, 2, Scenery},
    {'h', {{"ladder_top", 0, 0}, {"ladder_top", 1, 0}, {"ladder", 0, 0}, {"ladder", 1, 0}}, 0,
     Ladder},
    Repeated('H', "ladder", 0, Ladder),
    {'f', {Sky, Sky, {"fence", 0, 0}, {"fence", 1, 0}}, 0, Scenery},
    Whole('=', "bridge", 0, Platform),
    {'^', {Sky, Sky, {"spikes", 0, 0}, {"spikes", 1, 0}}, 2, Spikes},
    Whole('x', "crate", 0, Solid),
    {'r', {Sky, {"torch", 0, 0}, Sky, {"torch", 0, 1}}, 3, Scenery},
    Whole('s', "sign", 0, Scenery),
    Whole('F', "flag", 3, Exit),
    {'q', {{"flag_pole", 0, 0}, Sky, {"flag_pole", 0, 0}, Sky}, 3, Exit},
    Whole('*', "flowers", 3, Scenery),
    {',', {Sky, Sky, {"grass_tuft", 0, 0}, {"grass_tuft", 1, 0}}, 0, Scenery},
    {'v', {{"vine", 0, 0}, Sky, {"vine", 0, 1}, Sky}, 1, Ladder},
    Whole('m', "mountain", 2, Air),
    Whole('N', "mountain", 2, Air, 2),
    Whole('~', "water_top", 2, Water),
    Whole('w', "water", 2, Water),
    Whole('|', "waterfall", 2, Water),
    {'R', {{"rock_0", 0, 0}, {"rock_1", 0, 0}, {"rock_2", 0, 0}, {"rock_3", 0, 0}}, 0, Solid},
    {'E', {{"rock_4", 0, 0}, {"rock_5", 0, 0}, {"rock_6", 0, 0}, {"rock_7", 0, 0}}, 0, Solid},
    {'Z', {{"rock_8", 0, 0}, {"rock_9", 0, 0}, {"rock_10", 0, 0}, {"rock_11", 0, 0}}, 0, Solid},
    {'J', {{"rock_12", 0, 0}, {"rock_13", 0, 0}, {"rock_14", 0, 0}, {"rock_15", 0, 0}}, 0, Solid},
    Whole('@', "sun", 3, Air),
    Whole('%', "boulder", 0, Solid),
    {'!', {{"chain", 0, 0}, Sky, {"chain", 0, 1}, Sky}, 2, Scenery},
    Whole('V', "banner", 3, Scenery),
    {'Q', {{"icon_heart", 0, 0}, {"icon_coin", 0, 0}, {"icon_clock", 0, 0}, {"icon_key", 0, 0}},
     3, Hidden},
};

// The font in groups of four glyphs, in the order of the tile sheet.
constexpr const char* FontOrder[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H",
    "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "dash", "bang", "dot", "times"};

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const BlockDef> MeadowBlocks() { return Designed; }

// Copies the sixteen pointers into a std::array, since a plain array cannot be returned by value.
std::array<const char*, 16> MeadowTypeNames() { return std::to_array(TypeNames); }

namespace {

// The one place that knows how a block is laid out in the set; designed, font and recoloured
// blocks all go through it.
void SetBlock(BlockSet& set, int n, const uint8_t tiles[4], uint8_t palette, uint8_t type) {
  // Tiles holds four runs of 256, one for each quarter, rather than four bytes side by side:
  // quarter 2 of block 5 is at 256 * 2 + 5 = 517.
  for (int q = 0; q < 4; ++q) set.Tiles[static_cast<size_t>(256 * q + n)] = tiles[q];
  // Type in the high four bits, palette in the low ones: Spikes (5) in palette 2 gives 0x52. The
  // palette must be 0 to 3, or it spills into bits that AddRecoloured masks off.
  set.Attributes[static_cast<size_t>(n)] = static_cast<uint8_t>(type << 4 | palette);
}

// Blocks 0.. of the designed table; returns the next free block.
int AddDesigned(BlockSet& set, const TileSheet& background, std::span<const BlockDef> designed) {
  // A block's number is its position in the design, so the first entry becomes block 0, the empty
  // one that AddRecoloured skips.
  int n = 0;
  for (const BlockDef& def : designed) {
    uint8_t tiles[4];
    // Quarters run top left, top right, bottom left, bottom right, as the column and row pairs of
    // the dirt edges show.
    for (int q = 0; q < 4; ++q)
      tiles[q] = background.Tile(def.Quarters[q].Picture, def.Quarters[q].Col,
                                 def.Quarters[q].Row);
    // emplace leaves an existing key alone and reports false, so a repeated key stops the build
    // instead of quietly hiding the later block. Only designed blocks get a key; font and
    // recoloured blocks have a number alone.
    if (!set.ByKey.emplace(def.Key, static_cast<uint8_t>(n)).second)
      throw std::logic_error(std::string("block key used twice: ") + def.Key);
    SetBlock(set, n++, tiles, def.Palette, def.Type);
  }
  return n;
}

// The font, four glyphs a block, from block n on; returns the next free block.
int AddFont(BlockSet& set, const TileSheet& background, int n, uint8_t palette, uint8_t type) {
  // The bound looks three glyphs ahead, so an incomplete last group would be left out rather than
  // read past the end. The 40 glyphs make ten blocks; the last starts at g = 36.
  for (size_t g = 0; g + 3 < std::size(FontOrder); g += 4) {
    uint8_t tiles[4];
    for (size_t q = 0; q < 4; ++q)
      tiles[q] = background.Tile(std::string("font_") + FontOrder[g + q]);
    SetBlock(set, n++, tiles, palette, type);
  }
  return n;
}

// Blocks n..255: the designed blocks but the empty one once more, each round in
// the next palette.
void AddRecoloured(BlockSet& set, int n, int designCount) {
  // With 70 designed blocks and ten of font, n starts at 80 and 176 blocks remain: two full rounds
  // of 69 and 38 blocks of a third. When n is already 256 nothing is added.
  for (int i = 0; n < 256; ++i, ++n) {
    // The 1 + steps over the empty block 0. The design needs at least two blocks, since
    // designCount - 1 is the divisor.
    const int source = 1 + i % (designCount - 1);
    // Counts from 1, so that the first round already differs from the originals; a fourth round
    // would bring the original palettes back.
    const int round = 1 + i / (designCount - 1);
    const uint8_t attr = set.Attributes[static_cast<size_t>(source)];
    uint8_t tiles[4];
    for (int q = 0; q < 4; ++q) tiles[q] = set.Tiles[static_cast<size_t>(256 * q + source)];
    // The palette wraps within 0 to 3 and the type is kept: a block in palette 2 comes back in 3,
    // then 0, then 1.
    SetBlock(set, n, tiles, static_cast<uint8_t>(((attr & 3) + round) & 3), attr >> 4);
  }
}

}  // namespace

BlockSet MakeBlocks(const LevelDesign& design, const TileSheet& background) {
  BlockSet set;
  const int font = AddDesigned(set, background, design.Blocks);
  const int rest = AddFont(set, background, font, design.FontPalette, design.FontType);
  // Exactly 256 is allowed and leaves AddRecoloured nothing to do.
  if (rest > 256) throw std::logic_error(std::string("more than 256 blocks in ") + design.Name);
  // Must come last: it reads the designed blocks back out of the set.
  AddRecoloured(set, rest, static_cast<int>(design.Blocks.size()));
  return set;
}

// clang-format on
}  // namespace kstv::demo
