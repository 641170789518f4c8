// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level as the demo designs it: its background tiles, its blocks by key
// character, its screen layouts as 16 x 16 rows of block keys, its sections,
// palettes, animations and enemies. Each level's design lives in files of its
// own; the Place... functions turn the three designs into tables.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {

// Tile (Col, Row) of a picture of the level's background sheet.
struct Quarter {
  const char* Picture;
  int Col, Row;
};

struct BlockDef {
  char Key;
  Quarter Quarters[4];  // top-left, top-right, bottom-left, bottom-right
  uint8_t Palette;
  uint8_t Type;
};

// The quarters of the 2 x 2 tiles of picture from tile (col, row).
constexpr BlockDef Whole(char key, const char* picture, uint8_t palette, uint8_t type, int col = 0,
                         int row = 0) {
  return {key,
          {{picture, col, row},
           {picture, col + 1, row},
           {picture, col, row + 1},
           {picture, col + 1, row + 1}},
          palette,
          type};
}

// Two tiles repeated below themselves (pipes, ladders, column shafts).
constexpr BlockDef Repeated(char key, const char* picture, uint8_t palette, uint8_t type,
                            int col = 0) {
  return {key,
          {{picture, col, 0}, {picture, col + 1, 0}, {picture, col, 0}, {picture, col + 1, 0}},
          palette,
          type};
}

// The block tables: tile numbers of quarter q of block n at 256 q + n, and one
// attribute byte per block (high nibble type, low nibble palette).
struct BlockSet {
  std::array<uint8_t, 1024> Tiles{};
  std::array<uint8_t, 256> Attributes{};
  std::map<char, uint8_t> ByKey;  // the block a layout character stands for
};

using LayoutMap = std::array<std::string_view, 16>;  // 16 rows of 16 block keys, top first

struct SectionDef {
  uint8_t Screens;  // number of screens
  uint8_t Scroll;   // high nibble of the section byte (the editor ignores it)
  uint8_t Set;      // graphics set
  uint8_t Music;    // second byte of the graphics table (not read)
};

// A palette slot's flag: one of the level's own animations, by its number among
// them, or a still byte below 128.
struct SlotFlag {
  bool Animated;
  uint8_t Value;
};
constexpr SlotFlag Plays(uint8_t animation) { return {true, animation}; }
constexpr SlotFlag Still(uint8_t flag = 0) { return {false, flag}; }

// 16 background colours (palettes 0..3) and the flags of slots 0..3.
struct PaletteSetDef {
  std::array<uint8_t, 16> Colours;
  std::array<SlotFlag, 4> Slots;
};

using Triple = std::array<uint8_t, 3>;

// A palette animation: colours FirstEntry.. + 2 take each frame's triple in
// turn, a new frame every Delay + 1 ticks.
struct AnimationDef {
  uint8_t Delay, FirstEntry;
  std::vector<Triple> Frames;
};

// Entries the editor does not read, kept as the game's tools would keep them.
struct SpareDef {
  int32_t Music, TimeLimit, StartX, StartY;
};

constexpr int NoSheet = -2;  // a graphics set that no section of the level shows

struct LevelDesign {
  const char* Name;                       // in the config's comments
  TileSheet (*Background)();              // the 256 background tiles, tile 0 empty
  std::span<const BlockDef> Blocks;       // the designed blocks, in TSA order, block 0 empty
  uint8_t FontPalette, FontType;          // of the font blocks after them
  std::array<const char*, 16> TypeNames;  // block types 0..15
  std::span<const LayoutMap> Layouts;
  std::span<const uint8_t> Screens;  // the layout of each screen
  std::span<const SectionDef> Sections;
  std::array<std::array<uint8_t, 8>, 4> SetPalettes;  // sprite palettes 2, 3 of each set
  std::array<uint8_t, 16> SpritePalettes;             // the level's sprite palettes 0..3
  std::array<int, 4> SetSheets;  // sprite sheet of each graphics set, or NoSheet
  std::span<const PaletteSetDef> PaletteSets;
  std::span<const AnimationDef> Animations;
  std::span<const Placement> Enemies;  // screens in ascending order
  SpareDef Spare;
};

// Level 0: a meadow, a lake and a castle.
const LevelDesign& MeadowLevel();
// Level 1: caves.
const LevelDesign& CaveLevel();
// Level 2: snowy peaks.
const LevelDesign& PeaksLevel();

// All 256 blocks: the designed ones first, then the font, then the designed
// ones again in other palettes.
BlockSet MakeBlocks(const LevelDesign& design, const TileSheet& background);

}  // namespace kstv::demo
