// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small level for the enemy editor's tests and benchmarks, built by hand:
// noisy background and sprite patterns, 12 screens in sections of 4, three
// graphics sets, and enemy types defined through the whole sprite chain.
// Nothing else of the image is set.
//
// Image map (file offsets):
//   0x00010  256 background patterns            0x20010  8 sprite pages (entry 2 of level 0)
//   0x10010  set 0 type headers (ptr 0x8000 + 4h) and frame records (ptr 0x8100 + 64f)
//   0x11010  the same for set 1                 0x12010 / 0x13010  offset tables, sets 0 / 1
//   0x30000  level tables (positions below)
#include <cstdint>
#include <memory>
#include <vector>

#include "game/GameLevel.h"
#include "game/Program.h"
#include "render/Picture.h"

namespace kstv::test {

struct PieceRow {
  uint8_t Tile, Attr;
  int8_t Dy, Dx;
};

struct EnemyRow {
  uint8_t Screen, X, Y, Type;
};

class EnemyLevel {
 public:
  static constexpr FileOffset SpritePage0 = 0x20010;
  static constexpr RomPos PagePairs = 0x30C01;
  static constexpr int Screens = 12;

  EnemyLevel() : program_(std::make_unique<Program>()) {
    Program& p = *program_;
    p.RomImage = GameImage(std::vector<uint8_t>(GameImage::Size, 0));
    for (uint32_t n = 0; n < 256; ++n) {
      p.Colours.NesColor[n] = 0x100000 + n;
      p.Colours.NesColorDim[n] = 0x200000 + n;
      p.Colours.NesColorBright[n] = 0x300000 + n;
    }
    const std::pair<int, int64_t> entries[] = {
        {3, 0x30001},  {4, 0x30401},  {5, 0x30501},  {6, 0x30901},  {7, 0x30B01},
        {8, 0x30B21},  {9, 0x30B41},  {27, 0x30B81}, {15, 0x30BC1}, {44, 0x30BD5},
        {11, 0x31001}, {12, 0x31101}, {13, 0x31201}, {14, 0x31301}, {16, Screens - 1},
        {19, -1},      {36, 0x100},   {37, 0x110},   {38, 0x120},   {39, 0x130},
    };
    for (const auto& [k, v] : entries) p.Level.LevelPtr[0][k] = v;
    for (int k = 28; k <= 35; ++k) p.Level.LevelPtr[0][k] = 0x31401 + 0x100 * (k - 28);
    for (int k = 40; k <= 43; ++k) p.Level.LevelPtr[0][k] = 0x31C01 + 0x100 * (k - 40);

    p.Cfg.CfgIndex[0] = 100;
    p.Cfg.CfgData[102] = SpritePage0;
    p.Cfg.CfgIndex[10] = 200;
    p.Cfg.CfgData[200] = PagePairs;
    p.Cfg.CfgIndex[11] = 300;

    Noise(PosOfOffset(0x10), 4096, 0x0BADF00D);  // background patterns
    Noise(PosOfOffset(SpritePage0), 8 * 1024, 0x5EED5EED);
    for (int n = 0; n < 256; ++n) p.Level.BgTileAddr[n] = 0x10 + 16 * n;
    for (int n = 0; n < 128; ++n) p.Level.SprTileAddr[n] = SpritePage0 + 16 * n;

    Noise(E(3), 1024, 11);
    Noise(E(4), 256, 12);
    for (int b = 0; b < 256; ++b) Set(E(4) + b, At(E(4) + b) & 3);
    Noise(E(5), 1024, 13);
    Noise(E(6), 512, 14);
    for (int s = 0; s < 32; ++s) Set(E(7) + s, s % 8);
    for (int k = 0; k < 24; ++k) Set(E(8) + k, k < 3 ? 0xA3 : 0x50);  // 4, 4, 4, then 1 screen
    for (int k = 0; k <= 24; ++k) Set(E(9) + 2 * k, k % 3);
    for (int g = 0; g < 4; ++g) {
      Set(PagePairs + 2 * g, 2 + 2 * g);
      Set(PagePairs + 2 * g + 1, 3 + 2 * g);
    }
    for (int i = 0; i < 64; ++i) Set(E(27) + i, 0x40 + i);
    for (int j = 0; j < 20; ++j) Set(E(15) + j, 1 + j);
    for (int j = 0; j < 16; ++j) Set(E(44) + j, 0x20 + j);
  }

  Program& P() { return *program_; }
  std::unique_ptr<Program> Take() { return std::move(program_); }
  // E(k) of the fixture's level 0.
  int64_t E(int k) const { return program_->Level.LevelPtr[0][k]; }
  GameLevel Level() const { return LevelOf(*program_); }
  uint8_t At(RomPos pos) const { return program_->RomImage.At(pos, "fixture"); }
  void Set(RomPos pos, int v) { program_->RomImage.Set(pos, static_cast<uint8_t>(v), "fixture"); }

  // The enemy tables: these enemies, in table order, and the last enemy's index.
  void SetEnemies(const std::vector<EnemyRow>& enemies) {
    for (size_t i = 0; i < enemies.size(); ++i) {
      Set(E(11) + i, enemies[i].Screen);
      Set(E(12) + i, enemies[i].X);
      Set(E(13) + i, enemies[i].Y);
      Set(E(14) + i, enemies[i].Type);
    }
    program_->Level.LevelPtr[0][19] = static_cast<int64_t>(enemies.size()) - 1;
  }

  // Type `type` through the whole chain: type cell (set, header), header byte 2
  // = frame, frame record with the pieces and offset table (offsetSet, table).
  // Headers, frames and offset tables are shared by number: defining two types
  // with the same numbers makes the later one win.
  void DefineType(uint8_t type, int set, int header, int frame, int offsetSet, int offsetTable,
                  const std::vector<PieceRow>& pieces) {
    program_->Cfg.CfgData[300 + type] = (set << 7) | header;
    const uint16_t headerPtr = static_cast<uint16_t>(0x8000 + 4 * header);
    SetPointer(40 + set, 42 + set, header, headerPtr);
    Set(ChainPos(set, headerPtr) + 2, frame);
    const uint16_t framePtr = static_cast<uint16_t>(0x8100 + 64 * frame);
    SetPointer(28 + set, 30 + set, frame, framePtr);
    const RomPos f = ChainPos(set, framePtr);
    Set(f, (offsetSet << 7) | static_cast<int>(pieces.size() - 1));
    Set(f + 1, offsetTable);
    const uint16_t offsetPtr = static_cast<uint16_t>(0xA000 + 64 * offsetTable);
    SetPointer(32 + offsetSet, 34 + offsetSet, offsetTable, offsetPtr);
    const RomPos o = OffsetPos(offsetSet, offsetPtr);
    for (size_t n = 0; n < pieces.size(); ++n) {
      Set(f + 2 + 2 * n, pieces[n].Tile);
      Set(f + 3 + 2 * n, pieces[n].Attr);
      Set(o + 2 * n, static_cast<uint8_t>(pieces[n].Dy));
      Set(o + 2 * n + 1, static_cast<uint8_t>(pieces[n].Dx));
    }
  }

  // Position of a header or frame pointer of set s, and of an offset table pointer.
  RomPos ChainPos(int s, uint16_t ptr) const { return 17 + 256 * E(36 + s) + (ptr - 0x8000); }
  RomPos OffsetPos(int s2, uint16_t ptr) const { return 17 + 256 * E(38 + s2) + (ptr - 0xA000); }

  void SetPointer(int loEntry, int hiEntry, int n, uint16_t ptr) {
    Set(E(loEntry) + n, ptr & 0xFF);
    Set(E(hiEntry) + n, ptr >> 8);
  }

  // The four enemy surfaces created as the window's load handler does.
  void InitSurfaces() {
    Program& p = *program_;
    SurfInit(screenPic_, p.SurfEnemScreen, p);
    SurfInit(screenPic_, p.SurfEnemBack, p);
    SurfInit(tilePic_, p.SurfEnemTile, p);
    SurfInit(palPic_, p.SurfEnemPal, p);
  }

 private:
  void Noise(RomPos first, int count, uint32_t seed) {
    uint32_t x = seed;
    for (int i = 0; i < count; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      Set(first + i, static_cast<uint8_t>(x >> 8));
    }
  }

  std::unique_ptr<Program> program_;
  HeadlessPicture screenPic_{{3920, 3930}};
  HeadlessPicture tilePic_{{3920, 3920}};
  HeadlessPicture palPic_{{4140, 915}};
};

}  // namespace kstv::test
