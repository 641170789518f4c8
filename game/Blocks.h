// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one block decoder every picture of blocks uses: a screen layout's 8 x 8
// structures, a structure's 2 x 2 blocks, a block's attribute and 2 x 2 tiles,
// in the order the pictures draw them (quarter q: row q / 2, column q % 2).
//
// Pictures differ only in when the bytes are read, and so in what is drawn
// before a table that leaves the image stops them; the source says which:
//   WholeTables  every table checked whole before anything is drawn (TSA
//                Table, SBD Special): a failure draws nothing;
//   EachByte     each byte read just before it is needed (Enemy Editor): the
//                tiles before the failing byte are drawn.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "game/GameLevel.h"

namespace kstv {

constexpr int LayoutSide = 8;  // structures per row and column of a layout
constexpr int Quarters = 4;    // blocks of a structure, tiles of a block

// A block attribute's palette (low nibble) and type (high nibble).
constexpr int PaletteOf(uint8_t attribute) { return attribute & 0x0F; }
constexpr int TypeOf(uint8_t attribute) { return attribute >> 4; }

// Tables read whole. Layout and Structures may stay empty where only blocks
// are decoded.
struct WholeTables {
  std::span<const uint8_t> Tiles;       // 1,024 bytes
  std::span<const uint8_t> Attributes;  // 256 bytes
  std::span<const uint8_t> Structures;  // 1,024 bytes, or empty
  std::span<const uint8_t> Layout;      // one layout's 64 bytes, or empty

  WholeTables(std::span<const uint8_t> tiles, std::span<const uint8_t> attributes,
              std::span<const uint8_t> structures = {}, std::span<const uint8_t> layout = {})
      : Tiles(tiles), Attributes(attributes), Structures(structures), Layout(layout) {
    const bool blocks = tiles.size() == 4 * 256 && attributes.size() == 256;
    const bool screen = structures.size() == 4 * 256 && layout.size() == 64;
    if (!blocks || !(screen || (structures.empty() && layout.empty())))
      throw std::invalid_argument("WholeTables: tables of the wrong size");
  }

  uint8_t Attribute(uint8_t block) const { return Attributes[block]; }
  uint8_t Tile(int quarter, uint8_t block) const { return Tiles[256 * quarter + block]; }
  uint8_t StructureBlock(uint8_t structure, int quarter) const {
    return Structures[Quarters * structure + quarter];
  }
  uint8_t LayoutStructure(int cell) const { return Layout[cell]; }
};

// Each byte read from the level as it is needed, for the layout `LayoutNumber`
// (read from the image at position LayoutFrom, when it was). A byte outside is
// named by its record ("quarter 2 of block 103").
struct EachByte {
  GameLevel Level;
  uint8_t LayoutNumber;
  RomPos LayoutFrom = 0;

  uint8_t Attribute(uint8_t block) const {
    return Level.Byte(LevelEntry::BlockAttributes, block,
                      [block] { return "the attribute of block " + std::to_string(block); });
  }
  uint8_t Tile(int quarter, uint8_t block) const {
    return Level.Byte(LevelEntry::BlockTiles, 256 * quarter + block,
                      [=] { return QuarterText("the tile", quarter, "block", block); });
  }
  uint8_t StructureBlock(uint8_t structure, int quarter) const {
    return Level.Byte(LevelEntry::Structures, Quarters * structure + quarter,
                      [=] { return QuarterText("the block", quarter, "structure", structure); });
  }
  uint8_t LayoutStructure(int cell) const {
    return Level.Byte(LevelEntry::Layouts, 64 * int64_t{LayoutNumber} + cell, [this, cell] {
      std::string text = "the structure at row " + std::to_string(cell / LayoutSide) + ", column " +
                         std::to_string(cell % LayoutSide) + " of layout " +
                         std::to_string(LayoutNumber);
      if (LayoutFrom != 0) text += " (" + ImageByteText(Level.Rom(), LayoutFrom) + ")";
      return text;
    });
  }

  static std::string QuarterText(const char* what, int quarter, const char* of, int number) {
    return std::string(what) + " of quarter " + std::to_string(quarter) + " of " + of + " " +
           std::to_string(number);
  }
};

// draw(quarter, tile, palette) for each quarter of block: the attribute read
// first, each tile just before it is drawn. draw is taken by value: a copy
// of its own keeps its captures in registers across the drawing calls.
template <class Source, class Draw>
void DecodeBlock(const Source& source, uint8_t block, Draw draw) {
  const int palette = PaletteOf(source.Attribute(block));
  for (int q = 0; q < Quarters; ++q) draw(q, source.Tile(q, block), palette);
}

// draw(row, column, quarter, block) for each block of the layout, structure
// by structure, row by row.
template <class Source, class Draw>
void DecodeLayout(const Source& source, Draw draw) {
  for (int r = 0; r < LayoutSide; ++r)
    for (int c = 0; c < LayoutSide; ++c) {
      const uint8_t structure = source.LayoutStructure(LayoutSide * r + c);
      for (int q = 0; q < Quarters; ++q) draw(r, c, q, source.StructureBlock(structure, q));
    }
}

}  // namespace kstv
