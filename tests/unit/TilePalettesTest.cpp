// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "config/Errors.h"
#include "game/TilePalettes.h"
#include "tests/support/LevelOn.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

constexpr uint8_t Tile = 7;

struct Quarter {
  int Block, Q;  // tile Tile in quarter Q of Block
};
struct Listing {
  int Structure, Slot, Block;
};

// Tables in which only the listed bytes are set: every other block holds tile 0
// in all quarters, and every other structure slot names block 255, which the
// search never looks at.
struct Tables {
  std::vector<uint8_t> BlockTiles = std::vector<uint8_t>(BlockTileTableBytes, 0);
  std::vector<uint8_t> Structures = std::vector<uint8_t>(4 * 255, 255);
};

Tables Make(const std::vector<Quarter>& quarters, const std::vector<Listing>& listings) {
  Tables t;
  for (const Quarter& q : quarters) t.BlockTiles[256 * q.Q + q.Block] = Tile;
  for (const Listing& l : listings)
    t.Structures[4 * l.Structure + l.Slot] = static_cast<uint8_t>(l.Block);
  return t;
}

TEST(TilePaletteBlocks, LowestBlockThatAStructureListsWins) {
  struct Case {
    const char* Label;
    std::vector<Quarter> Quarters;
    std::vector<Listing> Listings;
    int Expected;
  };
  const Case cases[] = {
      {"block 1 top-left beats block 3 bottom-right", {{3, 3}, {1, 0}}, {{0, 0, 3}, {9, 2, 1}}, 1},
      {"a block no structure lists is passed over", {{1, 0}, {3, 3}}, {{0, 0, 3}}, 3},
      {"a tile no block holds takes block 0", {}, {{0, 0, 3}}, 0},
      {"only unlisted blocks hold it: block 0", {{5, 1}, {6, 2}}, {{0, 0, 3}}, 0},
      {"block 255 is never looked at", {{255, 0}}, {{0, 0, 255}}, 0},
      {"block 254 in the last slot of structure 254", {{254, 3}}, {{254, 3, 254}}, 254},
      {"block 0 listed holds it", {{0, 2}, {2, 0}}, {{4, 1, 2}, {5, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    const Tables t = Make(c.Quarters, c.Listings);
    EXPECT_EQ(int{TilePaletteBlocks(t.BlockTiles, t.Structures)[Tile]}, c.Expected) << c.Label;
  }
}

TEST(TilePaletteBlocks, EveryTileFindsItsOwnBlock) {
  // Block b holds tile 255 - b in quarter b % 4; structures list blocks 0..254.
  Tables t;
  for (int b = 0; b < 255; ++b) {
    t.BlockTiles[256 * (b % 4) + b] = static_cast<uint8_t>(255 - b);
    t.Structures[b] = static_cast<uint8_t>(b);
  }
  const std::array<uint8_t, 256> blocks = TilePaletteBlocks(t.BlockTiles, t.Structures);
  for (int tile = 1; tile < 256; ++tile)
    EXPECT_EQ(int{blocks[tile]}, 255 - tile) << "tile " << tile;
  EXPECT_EQ(int{blocks[0]}, 0);  // tile 0 (block 255 and every other quarter) falls back
}

// Tables at fixed positions of an otherwise zero image.
constexpr RomPos L3 = 0x1001, L4 = 0x2001, L5 = 0x3001;

std::array<uint8_t, 256> PalettesAt(const GameImage& rom, RomPos blockTiles, RomPos attributes,
                                    RomPos structures) {
  const test::LevelOn level(rom, {{LevelEntry::BlockTiles, blockTiles},
                                  {LevelEntry::BlockAttributes, attributes},
                                  {LevelEntry::Structures, structures}});
  return TilePalettes(level.Level());
}

TEST(TilePalettes, LowNibbleOfTheFoundBlocksAttributeAndStructure255Unread) {
  std::vector<uint8_t> image(GameImage::Size, 0);
  auto at = [&](RomPos p) -> uint8_t& { return image[static_cast<size_t>(p - 1)]; };
  for (int s = 0; s < 256; ++s)
    for (int k = 0; k < 4; ++k) at(L5 + 4 * s + k) = 255;
  at(L3 + 2) = 9;            // block 2 holds tile 9 (top-left) ...
  at(L5 + 4 * 10 + 1) = 2;   // ... and structure 10 lists it
  at(L3 + 3 * 256 + 4) = 7;  // block 4 holds tile 7, listed only by structure 255
  at(L5 + 4 * 255) = 4;
  at(L4 + 0) = 0xA1;  // block 0: type A, palette 1
  at(L4 + 2) = 0x3E;  // block 2: type 3, palette E
  at(L4 + 4) = 0x03;
  const std::array<uint8_t, 256> palettes = PalettesAt(GameImage(image), L3, L4, L5);
  EXPECT_EQ(int{palettes[9]}, 0xE);
  EXPECT_EQ(int{palettes[7]}, 1) << "structure 255 is never looked at";
}

TEST(TilePalettes, ReadsStructures0To254OnlyAndNamesTheTableLeavingTheImage) {
  const GameImage rom = test::ImageWith(1, {});
  EXPECT_NO_THROW(PalettesAt(rom, L3, L4, GameImage::Size - 1019));  // ends on the last byte
  struct Case {
    const char* Label;
    RomPos BlockTiles, Attributes, Structures;
    const char* Named;
  };
  const Case cases[] = {
      {"block tiles", GameImage::Size - 1022, L4, L5, "entry 3 gives position 523282, and"},
      {"attributes", L3, 0, L5, "entry 4 gives position 0, and"},
      {"structures", L3, L4, GameImage::Size - 1018, "entry 5 gives position 523286, and"},
  };
  for (const Case& c : cases) {
    try {
      PalettesAt(rom, c.BlockTiles, c.Attributes, c.Structures);
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const PositionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos)
          << c.Label << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace kstv
