// SPDX-License-Identifier: GPL-3.0-or-later
// Level 0: a meadow, a lake and a castle, in sixteen screens.
#include "tools/demo/DemoMeadow.h"

#include "tools/demo/DemoTiles.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// Meadow, lake, castle; further sections have one screen each and set 0.
constexpr SectionDef Sections[] = {{6, 1, 0, 2}, {5, 2, 1, 3}, {5, 3, 2, 4}};

// Palettes 0 earth, 1 foliage, 2 water and sky, 3 gold; then the flags of
// slots 0..3. Set 1 is the same level at dusk.
const PaletteSetDef PaletteSets[] = {
    {{0x21, 0x07, 0x17, 0x2A, 0x21, 0x0A, 0x1A, 0x2A, 0x21, 0x11, 0x2C, 0x30,
      0x21, 0x0F, 0x17, 0x28}, {Plays(0), Plays(1), Still(), Still(0x05)}},
    {{0x12, 0x07, 0x17, 0x1A, 0x12, 0x0A, 0x1A, 0x2A, 0x12, 0x01, 0x11, 0x3C,
      0x12, 0x0F, 0x17, 0x28}, {Plays(0), Plays(2), Still(), Still()}}};

// The bonus blocks and coins flash, the water shimmers.
const AnimationDef Animations[] = {
    {8, 13, {{0x0F, 0x17, 0x38}, {0x0F, 0x17, 0x28}, {0x0F, 0x17, 0x18}, {0x0F, 0x17, 0x28}}},
    {11, 9, {{0x11, 0x2C, 0x30}, {0x11, 0x3C, 0x30}, {0x11, 0x2C, 0x30}, {0x11, 0x1C, 0x30}}},
    {20, 9, {{0x01, 0x11, 0x3C}, {0x01, 0x1C, 0x3C}}}};  // the water at dusk

using enum Kind;
constexpr Placement Enemies[] = {
    {0, 0x90, 0xD0, Beetle},     {0, 0x58, 0x50, Bat},        {0, 0xB0, 0xD0, Snail},
    {0, 0xD0, 0xA0, Snapper},
    {1, 0x70, 0xD0, Beetle},     {1, 0xC0, 0x68, Bee},        {1, 0x58, 0xD0, Hopper},
    {1, 0xA8, 0x90, Beetle},
    {2, 0x38, 0xB0, SpikeBall},  {2, 0xC8, 0xD0, Hopper},     {2, 0xC0, 0x70, BatHanging},
    {3, 0x70, 0xD0, Snail},      {3, 0xA8, 0xB0, Beetle},     {3, 0x30, 0x60, Bee},
    {4, 0x80, 0xD0, Hopper},     {4, 0xD0, 0xD0, SpikeBall},
    {5, 0xC0, 0x40, Bat},        {5, 0x40, 0xD0, Beetle},
    {6, 0x48, 0xD0, Crab},       {6, 0x90, 0xE4, Fish},       {6, 0xD8, 0xC9, Beetle},
    {7, 0x30, 0xE8, Fish},       {7, 0xB0, 0xE0, Jelly},      {7, 0x98, 0xA0, Crab},
    {8, 0x98, 0x80, SpikeBall},  {8, 0x60, 0xE6, Fish},       {8, 0x30, 0xC9, Crab},
    {9, 0x58, 0xDC, Jelly},      {9, 0xC8, 0xEA, Fish},
    {10, 0xA8, 0xD0, Crab},      {10, 0x60, 0x58, Bat},
    {11, 0x50, 0xD0, Knight},    {11, 0xB0, 0x70, Ghost},     {11, 0xE0, 0xD0, Flame},
    {12, 0x58, 0xD0, Knight},    {12, 0xA0, 0x58, Ghost},     {12, 0xC0, 0xB0, Flame},
    {13, 0xD0, 0x60, Knight},    {13, 0x28, 0xA0, SpikeBall}, {13, 0x70, 0xD0, Flame},
    {14, 0x30, 0xD0, Knight},    {14, 0xD8, 0xD0, Knight},    {14, 0x70, 0x60, Ghost},
    {15, 0x60, 0x80, Ghost},     {15, 0x98, 0xD0, Knight},
};

}  // namespace

const LevelDesign& MeadowLevel() {
  static const LevelDesign design = {
      .Name = "the meadow",
      .Background = MakeBackgroundTiles,
      .Blocks = MeadowBlocks(),
      .FontPalette = 2,
      .FontType = 13,  // scenery
      .TypeNames = MeadowTypeNames(),
      .Layouts = MeadowLayouts(),
      .Screens = MeadowScreens(),
      .Sections = Sections,
      // Sprite palettes 2 and 3 of each graphics set (byte 0 of each is not
      // used); set 3 is used by no section but is read as the set after set 2.
      .SetPalettes = {{{0x0F, 0x0F, 0x18, 0x38, 0x0F, 0x0A, 0x1A, 0x26},    // snail, bee / snapper
                       {0x0F, 0x0F, 0x16, 0x37, 0x0F, 0x01, 0x23, 0x34},    // fish / crab, jelly
                       {0x0F, 0x0F, 0x10, 0x30, 0x0F, 0x0F, 0x16, 0x28},    // knight / ghost, flame
                       {0x0F, 0x0F, 0x19, 0x39, 0x0F, 0x0F, 0x1C, 0x3C}}},
      // The hero and the common enemies use 0 and 1; 2 and 3 are replaced by
      // each section's set.
      .SpritePalettes = {0x0F, 0x0F, 0x16, 0x36, 0x0F, 0x0F, 0x12, 0x30,
                         0x0F, 0x0F, 0x18, 0x38, 0x0F, 0x0A, 0x1A, 0x26},
      .SetSheets = {MeadowSheet, LakeSheet, CastleSheet, NoSheet},
      .PaletteSets = PaletteSets,
      .Animations = Animations,
      .Enemies = Enemies,
      .Spare = {.Music = 3, .TimeLimit = 0x300, .StartX = 0x20, .StartY = 0xD0},
  };
  return design;
}

// clang-format on
}  // namespace kstv::demo
