// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo data while it is being made: the image with a record of which bytes
// are taken, the three per-level config tables, and the other config values.
// Each Place... function adds one kind of data, for every level, and the
// entries that point at it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoData.h"
#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoMap.h"
#include "tools/demo/DemoSpriteArt.h"

namespace kstv::demo {

// The image: the iNES header, 0xFF in unused program banks, 0 in unused
// pattern pages. Every table claims its bytes, so two tables cannot overlap.
class ImageBuilder {
 public:
  ImageBuilder();
  // Writes bytes at file offset; std::logic_error naming `what` when any of them
  // lies outside the image or was placed before.
  void Place(int64_t offset, std::span<const uint8_t> bytes, std::string_view what);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint16_t> owner_;      // per byte: 1 + index into tables_, 0 when free
  std::vector<std::string> tables_;  // names of the tables placed
};

// How an entry of the per-level table is written (its type code).
enum class Addressing { Direct = 0, FirstBank = 1, SecondBank = 2, Unused = 3 };

struct LevelEntry {
  int32_t Value = 0;
  Addressing Type = Addressing::Direct;
  std::string Note;  // the comment beside it in the config file
};

// The 45 entries of a level's config table.
struct LevelTable {
  int SecondBank = 0;  // the bank its type-2 entries are relative to (its entry 26)
  std::array<LevelEntry, 45> Entries;
  // Entry k names the table at file offset, addressed as type says.
  void SetTable(int k, int64_t offset, Addressing type, std::string note);
  // Entry k holds a plain number.
  void SetNumber(int k, int32_t value, std::string note);
};

struct DemoBuild {
  DemoBuild();
  DemoOptions Options;  // they concern level 0
  ImageBuilder Image;
  std::array<const LevelDesign*, LevelCount> Designs;
  std::array<LevelTable, LevelCount> Levels;
  int32_t PagePairsPosition = 0;   // config table 10, entry 0
  std::vector<int32_t> TypeCells;  // config table 11, by enemy type
  std::array<TileSheet, LevelCount> Backgrounds{TileSheet{256}, TileSheet{256}, TileSheet{256}};
  SpriteSheets Sprites;  // the art, by picture name
};

// Background and sprite pattern pages (and the sheets); entries 2 and 25.
void PlacePatterns(DemoBuild& build);
// Blocks, structures, layouts and the screen table; entries 3..7, 16, 17, 26.
void PlaceLevels(DemoBuild& build);
// Sections, their graphics sets, sprite page pairs and sprite palettes;
// entries 8, 9, 27, 44 and config table 10.
void PlaceSections(DemoBuild& build);
// Palette sets and the palette animation data; entry 15.
void PlacePaletteSets(DemoBuild& build);
// The sprite chains and the enemy tables; entries 11..14, 19, 28..43 and
// config table 11.
void PlaceEnemies(DemoBuild& build);
// "kestrova.dat" for what the build holds.
std::string WriteConfigText(const DemoBuild& build);

}  // namespace kstv::demo
