// SPDX-License-Identifier: GPL-3.0-or-later
// Level 1: the caves. Its blocks, its rock masses, sections, palettes,
// animations and enemies.
#include "tools/demo/DemoCave.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Gathers all that defines the caves into one LevelDesign: block types and blocks, rock materials,
// sections, palettes, animations and enemies. The drawn layouts and the designed blocks first pass
// through CaveMasses, which resolves the rock masses; CaveLevel then takes blocks and layouts from
// that result, not from the raw tables. Both objects are built on first use and live until the
// program ends. The type values 0 to 15 end up in the high half of a block's attribute byte, so
// there is no room for a seventeenth.
enum BlockType : uint8_t {
  Air, Rock, Ledge, Water, Ladder, Spikes, GemBlock, Breakable, GemType, Rail,
  Lava, Crystal, Door, Scenery, Hidden, Exit
};

// One name for each BlockType value, in the same order; the two lists have to change together.
constexpr const char* TypeNames[16] = {
    "Air",   "Rock",      "Ledge",     "Water", "Ladder", "Spikes", "Gem Block", "Breakable",
    "Gem",   "Mine Rail", "Lava",      "Crystal", "Door", "Scenery", "Hidden",  "Level Exit"};

// Each row gives the key used in the drawn layouts, a picture name, a palette and a block type.
// MakeCaveTiles compares the picture names "hot_rock" and "crystal_rock" and draws ordinary stone
// for anything else, so a name changed only here would lose its special look without an error. Hot
// rock differs from rock in looks alone: both are of type Rock.
constexpr MassMaterial Materials[] = {
    {'R', "rock", 0, Rock},        // the mine's stone
    {'X', "crystal_rock", 1, Crystal},  // stone grown through with crystal
    {'H', "hot_rock", 3, Rock}};   // stone of the depths, its seams glowing

// Keys a mass also counts as closed against: blocks of solid stone.
constexpr std::string_view SolidKeys = "VA#?u";

// The empty quarter of the caves, for blocks that fill only part of their square: the beam uses
// the upper two quarters, the spikes the lower two. MakeCaveTiles adds its blank tile to the sheet
// first.
constexpr Quarter Dark{"dark", 0, 0};

// The designed blocks, in TSA order. Palettes: 0 rock, 1 crystal, 2 timber and
// lamps, 3 lava.
constexpr BlockDef Designed[] = {
    {'.', {Dark, Dark, Dark, Dark}, 0, Air},
    Whole('V', "stalactite", 0, Rock),
    Whole('v', "stalactite", 0, Scenery, 0, 2),
    Whole('a', "stalagmite", 0, Scenery),
    Whole('A', "stalagmite", 0, Rock, 0, 2),
    {'^', {Dark, Dark, {"rock_spikes", 0, 0}, {"rock_spikes", 1, 0}}, 0, Spikes},
    Whole('#', "cracked_rock", 0, Breakable),
    {',', {Dark, Dark, {"rubble", 0, 0}, {"rubble", 1, 0}}, 0, Scenery},
    Whole('C', "crystals_tall", 1, Crystal),
    Whole('c', "crystals_tall", 1, Crystal, 0, 2),
    Whole('*', "crystals_small", 1, Crystal),
    Whole('Y', "crystals_hanging", 1, Crystal),
    Whole('~', "pool_top", 1, Water),
    Whole('w', "pool", 1, Water),
    {':', {{"drips", 0, 0}, Dark, {"drips", 0, 1}, Dark}, 1, Scenery},
    Whole('$', "gem", 1, GemType),
    Whole('?', "gem_block", 1, GemBlock),
    Whole('u', "gem_block_used", 1, Rock),
    Whole('m', "mushrooms", 1, Scenery),
    Whole('1', "crystal_gate", 1, Exit),    Whole('2', "crystal_gate", 1, Exit, 2),
    Whole('3', "crystal_gate", 1, Exit, 0, 2), Whole('4', "crystal_gate", 1, Exit, 2, 2),
    Whole('5', "crystal_gate", 1, Exit, 0, 4), Whole('6', "crystal_gate", 1, Exit, 2, 4),
    {'-', {{"beam", 0, 0}, {"beam", 1, 0}, Dark, Dark}, 2, Ledge},
    Whole('F', "frame_left", 2, Ledge),
    Whole('f', "frame_right", 2, Ledge),
    {'|', {{"post", 0, 0}, Dark, {"post", 0, 0}, Dark}, 2, Scenery},
    {'I', {Dark, {"post", 0, 0}, Dark, {"post", 0, 0}}, 2, Scenery},
    {'!', {{"post", 0, 0}, Dark, {"post_on_track", 0, 0}, {"track", 1, 0}}, 2, Rail},
    {'J', {Dark, {"post", 0, 0}, {"track", 0, 0}, {"post_on_track", 0, 0}}, 2, Rail},
    {'_', {Dark, Dark, {"track", 0, 0}, {"track", 1, 0}}, 2, Rail},
    Whole('K', "cart", 2, Rail),
    Whole('k', "cart", 2, Rail, 2),
    {'L', {{"lantern", 0, 0}, Dark, {"lantern", 0, 1}, Dark}, 2, Scenery},
    Repeated('=', "rope_ladder", 2, Ladder),
    Whole('b', "plank_bridge", 2, Ledge),
    Whole('o', "barrel", 2, Rock),
    Whole('&', "chest", 2, Hidden),
    {'%', {Dark, Dark, {"bones", 0, 0}, {"bones", 1, 0}}, 2, Scenery},
    Whole('S', "mine_sign", 2, Scenery),
    Whole('l', "lava_top", 3, Lava),
    Whole('W', "lava", 3, Lava),
    Whole('j', "lava_fall", 3, Lava),
    Whole('8', "brazier", 3, Scenery),
    Whole('e', "embers", 3, Air),
    Whole('q', "back_wall", 0, Air),   Whole('Q', "back_wall_b", 0, Air),
    Whole('p', "back_wall", 1, Air),   Whole('P', "back_wall_b", 1, Air),
    Whole('z', "back_wall", 3, Air),   Whole('Z', "back_wall_b", 3, Air),
};

// The mine, the lava depths, the crystal grotto; the grotto shows the mine's
// sprites again.
constexpr SectionDef Sections[] = {{3, 1, 0, 5}, {3, 2, 1, 6}, {2, 1, 0, 7}};

// Palettes 0 rock, 1 crystal, 2 timber and lamps, 3 lava; the lava glows, the
// crystals glint, the lamps flicker.
const PaletteSetDef PaletteSets[] = {
    {{0x0D, 0x0F, 0x00, 0x10, 0x0D, 0x0C, 0x1C, 0x3C, 0x0D, 0x07, 0x17, 0x38,
      0x0D, 0x06, 0x16, 0x27}, {Plays(0), Plays(1), Plays(2), Still()}}};

// The first frame of each animation repeats the last three colours of a palette in the set above:
// lava palette 3, crystal palette 1, timber palette 2. Change them together, or the colours will
// jump when the animation starts. Within an animation the first colour stays the same and only the
// two lighter ones move. The lava's second and fourth frames are alike, so its glow rises and
// falls evenly.
const AnimationDef Animations[] = {
    {6, 13, {{0x06, 0x16, 0x27}, {0x06, 0x16, 0x28}, {0x06, 0x26, 0x38}, {0x06, 0x16, 0x28}}},
    {10, 5, {{0x0C, 0x1C, 0x3C}, {0x0C, 0x2C, 0x30}, {0x0C, 0x1C, 0x2C}}},
    {3, 9, {{0x07, 0x17, 0x38}, {0x07, 0x17, 0x28}}}};

using enum Kind;
// Ordered by screen, then from left to right. Spiders and moles appear only on screens 0 to 2, 6
// and 7, salamanders and fire bubbles only on 3 to 5, because their pictures are in the mine's and
// the depths' sprite sheets respectively. An enemy moved to another part of the caves needs its
// picture in the sheet shown there.
constexpr Placement Enemies[] = {
    {0, 0x58, 0x2E, BatHanging}, {0, 0xB8, 0x76, Spider},     {0, 0xE0, 0xD2, Mole},
    {1, 0x28, 0xD1, Beetle},     {1, 0x58, 0x4D, Spider},     {1, 0x98, 0x60, Bat},
    {1, 0xB0, 0xD2, Mole},
    {2, 0x38, 0x3E, Spider},     {2, 0x60, 0xD2, Mole},       {2, 0xA8, 0x80, Bat},
    {2, 0xE0, 0xD1, Beetle},
    {3, 0x40, 0x70, Bat},        {3, 0x80, 0xE4, FireBubble}, {3, 0xC8, 0xD2, Salamander},
    {4, 0x48, 0xC8, FireBubble}, {4, 0x60, 0x50, Bat},        {4, 0xA0, 0xA2, Salamander},
    {4, 0xB0, 0xC0, FireBubble},
    {5, 0x40, 0x60, SpikeBall},  {5, 0x50, 0xC4, FireBubble}, {5, 0xA0, 0xD0, FireBubble},
    {5, 0xE0, 0xB2, Salamander},
    {6, 0x30, 0xD1, Beetle},     {6, 0x50, 0x3E, Spider},     {6, 0xA0, 0x60, Bat},
    {6, 0xB8, 0xD2, Mole},
    {7, 0x28, 0x2E, BatHanging}, {7, 0x40, 0xD2, Mole},       {7, 0xB8, 0x3E, Spider},
};

}  // namespace

// The same table that CaveMasses is built from.
std::span<const MassMaterial> CaveMaterials() { return Materials; }

// Resolves the masses once, on the first call. CaveLevel takes its blocks and layouts from this
// object and MakeCaveTiles its mass pictures, so the blocks and the tiles they name always come
// from the same result.
const MassLevel& CaveMasses() {
  static const MassLevel masses(CaveDrawnLayouts(), Materials, SolidKeys, Designed);
  return masses;
}

const LevelDesign& CaveLevel() {
  // The initialisers must follow the order in which LevelDesign declares its members.
  // MakeCaveTiles is only stored here, not run. The font's palette 1 and type Scenery (13) give
  // its blocks the attribute 0xD1. Each SetPalettes row holds sprite palettes 2 and 3 of one
  // graphics set; the last eight bytes of SpritePalettes repeat the mine's row, so a change to the
  // spider's or mole's colours belongs in both.
  static const LevelDesign design = {
      .Name = "the caves",
      .Background = MakeCaveTiles,
      .Blocks = CaveMasses().Blocks(),
      .FontPalette = 1,
      .FontType = Scenery,
      .TypeNames = std::to_array(TypeNames),
      .Layouts = CaveMasses().Layouts(),
      .Screens = CaveScreens(),
      .Sections = Sections,
      .SetPalettes = {{{0x0F, 0x0F, 0x03, 0x24, 0x0F, 0x0F, 0x07, 0x28},    // spider / mole
                       {0x0F, 0x06, 0x16, 0x28, 0x0F, 0x16, 0x27, 0x38},    // salamander / lava bubble
                       {0x0F, 0x0F, 0x03, 0x24, 0x0F, 0x0F, 0x07, 0x28},
                       {0x0F, 0x0F, 0x03, 0x24, 0x0F, 0x0F, 0x07, 0x28}}},
      .SpritePalettes = {0x0F, 0x0F, 0x16, 0x36, 0x0F, 0x0F, 0x04, 0x34,
                         0x0F, 0x0F, 0x03, 0x24, 0x0F, 0x0F, 0x07, 0x28},
      .SetSheets = {MineSheet, DepthsSheet, NoSheet, NoSheet},
      .PaletteSets = PaletteSets,
      .Animations = Animations,
      .Enemies = Enemies,
      .Spare = {.Music = 5, .TimeLimit = 0x280, .StartX = 0x18, .StartY = 0xC0},
  };
  // Each call returns the same object, so DemoBuild can keep its address.
  return design;
}

// clang-format on
}  // namespace kstv::demo
