// SPDX-License-Identifier: GPL-3.0-or-later
// Level 2: the peaks. Its blocks, its masses of snow and ice, sections,
// palettes, animations and enemies.
#include "tools/demo/DemoPeaks.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// The values index TypeNames, so both lists change together: Slippery is 9, and TypeNames[9] is
// "Slippery Ice".
enum BlockType : uint8_t {
  Air, Solid, Platform, ThinIce, Ladder, Spikes, Bonus, Breakable, SnowflakeType, Slippery,
  SlopeUp, SlopeDown, Door, Scenery, Hidden, Exit
};

// The size is fixed at 16; a name left out would become a null pointer at the end, not an error.
constexpr const char* TypeNames[16] = {
    "Air",       "Snow",         "Platform",  "Thin Ice",  "Ladder",     "Icicles",
    "Supply Box", "Breakable Ice", "Snowflake", "Slippery Ice", "Slope Up", "Slope Down",
    "Door",      "Scenery",      "Hidden",    "Level Exit"};

constexpr MassMaterial Materials[] = {
    {'S', "snow", 0, Solid},     // snow, icicles hanging where it overhangs
    {'I', "ice", 0, Slippery}};  // clear ice

// Keys a mass also counts as closed against: slopes, bricks, the lake.
constexpr std::string_view SolidKeys = "/\\B~w?u";

// An empty tile that fills the unused quarters of a block. Quarters run top left, top right,
// bottom left, bottom right: 'v' has its icicles in the first two and Night below, '^' the
// reverse.
constexpr Quarter Night{"night", 0, 0};

// The designed blocks, in TSA order. Palettes: 0 snow and ice, 1 pines, 2 the
// aurora and the palace's glass, 3 wood and fire.
constexpr BlockDef Designed[] = {
    {'.', {Night, Night, Night, Night}, 0, Air},
    Whole('*', "stars", 0, Air),
    Whole('+', "stars_b", 0, Air),
    Whole('o', "moon", 0, Air),
    Whole('M', "mountain", 0, Air),      Whole('N', "mountain", 0, Air, 2),
    Whole('m', "mountain", 0, Air, 0, 2), Whole('n', "mountain", 0, Air, 2, 2),
    Whole('/', "slope_up", 0, SlopeUp),
    Whole('\\', "slope_down", 0, SlopeDown),
    {'v', {{"icicles", 0, 0}, {"icicles", 1, 0}, Night, Night}, 0, Scenery},
    {'^', {Night, Night, {"ice_spikes", 0, 0}, {"ice_spikes", 1, 0}}, 0, Spikes},
    {',', {Night, Night, {"snowdrift", 0, 0}, {"snowdrift", 1, 0}}, 0, Scenery},
    Whole('~', "lake_top", 0, ThinIce),
    Whole('w', "lake", 0, Slippery),
    Whole('B', "ice_bricks", 0, Solid),
    Whole('W', "palace_wall", 0, Air),
    {'Y', {{"icicles_in", 0, 0}, {"icicles_in", 1, 0}, {"palace_wall", 0, 1}, {"palace_wall", 1, 1}}, 0, Scenery},
    {'T', {{"palace_wall", 0, 0}, {"palace_wall", 1, 0}, {"ice_spikes_in", 0, 0}, {"ice_spikes_in", 1, 0}}, 0, Spikes},
    {'K', {{"pillar_cap", 0, 0}, {"pillar_cap", 1, 0}, {"pillar", 0, 0}, {"pillar", 1, 0}}, 0, Platform},
    Repeated('k', "pillar", 0, Scenery),
    {'Z', {{"pillar", 0, 0}, {"pillar", 1, 0}, {"pillar_base", 0, 0}, {"pillar_base", 1, 0}}, 0, Scenery},
    Whole('$', "snowflake", 0, SnowflakeType),
    Whole('A', "pine", 1, Scenery),
    Whole('a', "pine", 1, Scenery, 0, 2),
    Whole('p', "pine_small", 1, Scenery),
    {'h', {Night, Night, {"shrub", 0, 0}, {"shrub", 1, 0}}, 1, Scenery},
    Whole('R', "aurora", 2, Air),        Whole('r', "aurora", 2, Air, 2),
    Whole('Q', "aurora", 2, Air, 0, 2),  Whole('q', "aurora", 2, Air, 2, 2),
    Whole('E', "window", 2, Scenery),
    Whole('e', "window", 2, Scenery, 0, 2),
    Whole('X', "beacon", 2, Exit),
    Whole('x', "beacon", 2, Exit, 0, 2),
    Whole('L', "log_wall", 3, Scenery),
    Whole('l', "log_window", 3, Scenery),
    Whole('D', "cabin_door", 3, Door),
    Whole('d', "cabin_door", 3, Door, 0, 2),
    Whole('F', "campfire", 3, Scenery),
    Whole('P', "signpost", 3, Scenery),
    Repeated('H', "ladder", 3, Ladder),
    Whole('=', "rope_bridge", 3, Platform),
    Whole('?', "supply_box", 3, Bonus),
    Whole('u', "supply_box_used", 3, Solid),
    {'t', {{"torch", 0, 0}, Night, {"torch", 0, 1}, Night}, 3, Scenery},
    Whole('V', "banner", 3, Scenery),
};

// The foot of the peaks and the climb, then the ice palace.
constexpr SectionDef Sections[] = {{3, 1, 0, 8}, {3, 2, 1, 9}};

// The aurora shifts from green to blue to violet, the fires flicker, now and
// then the snow glints.
const PaletteSetDef PaletteSets[] = {
    {{0x01, 0x11, 0x31, 0x30, 0x01, 0x0F, 0x0B, 0x30, 0x01, 0x0B, 0x1B, 0x3B,
      0x01, 0x07, 0x17, 0x28}, {Plays(0), Plays(1), Plays(2), Still()}}};

// Plays(n) in PaletteSets refers to these rows by position, so their order matters. Each first
// frame repeats the set's own colours: 0x0B, 0x1B, 0x3B are its bytes 9 to 11, and 9 is the second
// number of that row. A repeated frame holds a colour longer, as the three equal ones before the
// snow's glint.
const AnimationDef Animations[] = {
    {14, 9, {{0x0B, 0x1B, 0x3B}, {0x0C, 0x1C, 0x3C}, {0x03, 0x13, 0x33}, {0x0C, 0x1C, 0x3C}}},
    {4, 13, {{0x07, 0x17, 0x28}, {0x07, 0x17, 0x38}, {0x07, 0x17, 0x27}}},
    {20, 1, {{0x11, 0x31, 0x30}, {0x11, 0x31, 0x30}, {0x11, 0x31, 0x30}, {0x11, 0x3C, 0x30}}}};

using enum Kind;
// Kept in screen order. The y of a standing enemy follows the surface drawn in the layout: the
// yeti of screen 5 stands on bricks in row 11, 11 * 16 + 1 = 0xB1. The penguins on the lake have
// 0xD4, as lake_top begins three pixels down. A ledge moved in the layouts needs its enemies moved
// here too.
constexpr Placement Enemies[] = {
    {0, 0x50, 0x60, Bat},        {0, 0xC8, 0xD3, Snowman},    {0, 0xE8, 0xD1, Penguin},
    {1, 0x40, 0x81, SpikeBall},  {1, 0x60, 0xD4, Penguin},    {1, 0xB0, 0xD4, Penguin},
    {1, 0xE8, 0xD3, Snowman},
    {2, 0x30, 0xD1, Penguin},    {2, 0x88, 0x93, Snowman},    {2, 0xC0, 0x50, Bat},
    {3, 0x50, 0x90, Wisp},       {3, 0x90, 0x40, Bat},        {3, 0xD8, 0xD1, Yeti},
    {4, 0x30, 0x50, Wisp},       {4, 0x40, 0x90, SpikeBall},  {4, 0x58, 0xD1, Yeti},
    {4, 0x98, 0x70, Wisp},       {4, 0xC8, 0xD1, Yeti},
    {5, 0x60, 0x60, Wisp},       {5, 0xA0, 0x48, Wisp},       {5, 0xD0, 0xB1, Yeti},
};

}  // namespace

std::span<const MassMaterial> PeaksMaterials() { return Materials; }

// Resolved on the first call and shared from then on, so that PeaksLevel's blocks and the pictures
// MakePeaksTiles adds come from the same list of uses.
const MassLevel& PeaksMasses() {
  // On screen 0 the left S of the cabin's roof has slopes above and to the left, which SolidKeys
  // closes, and snow to the right. Only the log window below counts as open, so its sides are 2
  // and it shows snow_2, with icicles.
  static const MassLevel masses(PeaksDrawnLayouts(), Materials, SolidKeys, Designed);
  return masses;
}

// The layouts and blocks are views into the object PeaksMasses() keeps. That object is complete
// before design is, so it is also destroyed after it. MakePeaksTiles is only stored here and runs
// when the background is asked for.
const LevelDesign& PeaksLevel() {
  // The sections use sets 0 and 1. Sets 2 and 3 have no sheet and repeat the palettes of set 0,
  // which are also the last eight bytes of SpritePalettes.
  static const LevelDesign design = {
      .Name = "the peaks",
      .Background = MakePeaksTiles,
      .Blocks = PeaksMasses().Blocks(),
      .FontPalette = 0,
      .FontType = Scenery,
      .TypeNames = std::to_array(TypeNames),
      .Layouts = PeaksMasses().Layouts(),
      .Screens = PeaksScreens(),
      .Sections = Sections,
      .SetPalettes = {{{0x0F, 0x0F, 0x30, 0x27, 0x0F, 0x11, 0x30, 0x16},    // penguin / snowman
                       {0x0F, 0x11, 0x30, 0x21, 0x0F, 0x1C, 0x3C, 0x30},    // yeti / ice wisp
                       {0x0F, 0x0F, 0x30, 0x27, 0x0F, 0x11, 0x30, 0x16},
                       {0x0F, 0x0F, 0x30, 0x27, 0x0F, 0x11, 0x30, 0x16}}},
      .SpritePalettes = {0x0F, 0x0F, 0x16, 0x36, 0x0F, 0x0F, 0x11, 0x3C,
                         0x0F, 0x0F, 0x30, 0x27, 0x0F, 0x11, 0x30, 0x16},
      .SetSheets = {SnowSheet, PalaceSheet, NoSheet, NoSheet},
      .PaletteSets = PaletteSets,
      .Animations = Animations,
      .Enemies = Enemies,
      .Spare = {.Music = 8, .TimeLimit = 0x240, .StartX = 0x18, .StartY = 0xD0},
  };
  return design;
}

// clang-format on
}  // namespace kstv::demo
