// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small level for the tile and screen pictures: a zero game image with the
// block tile, attribute, structure and layout tables at fixed positions, solid
// tile patterns (tile t is value t % 4 all over) and tagged colours.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Program.h"

namespace kstv::test {

struct TileLevel {
  static constexpr RomPos PaletteSet = 0x101;      // entry 15: 16 colour numbers
  static constexpr RomPos SpritePalettes = 0x181;  // entry 44
  static constexpr RomPos BlockTiles = 0x1001;     // entry 3: 4 x 256
  static constexpr RomPos Attributes = 0x1401;     // entry 4: 256
  static constexpr RomPos Structures = 0x1501;     // entry 5: 4 x 256
  static constexpr RomPos Layouts = 0x2001;        // entry 6: 64 x 256
  static constexpr FileOffset Patterns = 0x8000;   // solid patterns of values 0..3

  std::vector<uint8_t> Image = std::vector<uint8_t>(GameImage::Size, 0);
  int64_t MaxLayout = 255;  // entry 17

  TileLevel() {
    for (int j = 0; j < 16; ++j) At(PaletteSet + j) = static_cast<uint8_t>(0x20 + j);
    for (int v = 0; v < 4; ++v)
      for (int i = 0; i < 8; ++i) {
        At(PosOfOffset(Patterns + 16 * v + i)) = (v & 1) ? 0xFF : 0;
        At(PosOfOffset(Patterns + 16 * v + 8 + i)) = (v & 2) ? 0xFF : 0;
      }
  }

  uint8_t& At(RomPos pos) { return Image[static_cast<size_t>(pos - 1)]; }

  // NesColor[n] = 0x100000 + n, so colour entry j (j < 16, j % 4 != 0) is
  // 0x100020 + j.
  std::unique_ptr<Program> MakeProgram() const {
    auto program = std::make_unique<Program>();
    program->RomImage = GameImage(Image);
    for (uint32_t n = 0; n < 256; ++n) {
      program->Colours.NesColor[n] = 0x100000 + n;
      program->Colours.NesColorDim[n] = 0x200000 + n;
      program->Colours.NesColorBright[n] = 0x300000 + n;
    }
    auto& ptr = program->Level.LevelPtr[0];
    ptr[3] = BlockTiles, ptr[4] = Attributes, ptr[5] = Structures, ptr[6] = Layouts;
    ptr[15] = PaletteSet, ptr[17] = MaxLayout, ptr[44] = SpritePalettes;
    for (int t = 0; t < 256; ++t) program->Level.BgTileAddr[t] = Patterns + 16 * (t % 4);
    return program;
  }
};

}  // namespace kstv::test
