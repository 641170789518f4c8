// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the demo puts each table in the game image (0-based file offsets); the
// same map as a table is at the top of DemoData.h.
#include <cstdint>

namespace kstv::demo {

constexpr int64_t ImageSize = 524304;
constexpr int64_t HeaderSize = 16;
constexpr int64_t BankSize = 8192;
constexpr int64_t PageSize = 1024;  // one pattern page, 64 tiles

// File offset of 8 KiB bank b (bank 0 starts right after the header).
constexpr int64_t BankOffset(int bank) { return HeaderSize + BankSize * bank; }

constexpr int ProgramBanks = 32;  // banks 0..31 are program data, 32..63 patterns
constexpr int LevelCount = 3;

// Where each level keeps its own tables. The small ones lie in bank 0 from the
// level's base, all levels alike; the graphics tables lie in the level's second
// bank, named by its entry 26, all alike; the four enemy tables lie 256 bytes
// apart from the level's base; the pattern pages of a level are counted from
// its page 0 (entry 2).
struct LevelPlaces {
  int64_t Bank0Base;
  int SecondBank;
  int64_t EnemyBase;
  int Page0;             // pattern page of the level's page 0, counted from the first
  int BgPage0, BgPage1;  // background tiles 0..127, 128..255, from the level's page 0

  // Bank 0, read relative to the first bank.
  constexpr int64_t BgPagesAt() const { return Bank0Base + 0x00; }          // p0, p1
  constexpr int64_t SecondBankAt() const { return Bank0Base + 0x02; }       // the bank byte
  constexpr int64_t PaletteSetsAt() const { return Bank0Base + 0x20; }      // sets of 20
  constexpr int64_t SpritePalettesAt() const { return Bank0Base + 0x50; }   // 16 colours
  constexpr int64_t SetPalettesAt() const { return Bank0Base + 0x60; }      // 4 sets of 8
  constexpr int64_t SectionsAt() const { return Bank0Base + 0x80; }         // 24 sections
  constexpr int64_t SectionGraphicsAt() const { return Bank0Base + 0xA0; }  // 25 of 2
  // The second bank: the level's graphics tables.
  constexpr int64_t BlockTilesAt() const { return BankOffset(SecondBank) + 0x000; }  // 4 x 256
  constexpr int64_t BlockAttrsAt() const { return BankOffset(SecondBank) + 0x400; }  // 256
  constexpr int64_t StructuresAt() const { return BankOffset(SecondBank) + 0x500; }  // 4 x 256
  constexpr int64_t LayoutsAt() const { return BankOffset(SecondBank) + 0x900; }     // 64 each
  constexpr int64_t ScreensAt() const { return BankOffset(SecondBank) + 0xD00; }     // 1 each
  // Enemy table k: 0 screens, 1 X, 2 Y, 3 types.
  constexpr int64_t EnemyTableAt(int k) const { return EnemyBase + 0x100 * k; }
};

constexpr int MaxLayouts = 16;  // layouts 0x900..0xCFF of the second bank

// Level 0 in banks 0, 2 and 4 and pages 0..21; levels 1 and 2 each in a
// bank-0 block, a second bank, a quarter of bank 4 and 32 pages of their own.
constexpr LevelPlaces Places[LevelCount] = {
    {BankOffset(0) + 0x100, 2, BankOffset(4) + 0x000, 0, 16, 20},
    {BankOffset(0) + 0x300, 3, BankOffset(4) + 0x400, 32, 12, 14},
    {BankOffset(0) + 0x400, 5, BankOffset(4) + 0x800, 64, 8, 18}};

// Shared by the levels, in bank 0: the sprite page pairs (config table 10).
constexpr int64_t PagePairsAt = BankOffset(0) + 0x200;  // 4 sets of 2

// Bank 9: the palette animation, at the game's fixed offsets.
constexpr int64_t AnimTriplesAt = 0x1259E;  // 3 colours per triple
constexpr int64_t AnimOffsetsAt = 0x12610;  // record offset per animation
constexpr int64_t AnimRecordsAt = 0x1261E;  // records

// Sprite chains: type headers and frame records of table set s in bank
// ChainBanks[s], seen by the game at 0x8000; offset tables of set s in bank
// OffsetBanks[s], seen at 0xA000.
constexpr int ChainBanks[2] = {10, 11};
constexpr int OffsetBanks[2] = {12, 13};
constexpr int64_t ChainWindow = 0x8000, OffsetWindow = 0xA000;

// Pattern data: page q at PatternBase + 1024 q (pages 0..255). A level's pages
// are counted from its page 0.
constexpr int64_t PatternBase = BankOffset(ProgramBanks);
constexpr int CommonSpritePage = 0;  // pages 0, 1: sprites of the whole level
constexpr int SetSpritePages[4][2] = {{2, 3}, {4, 5}, {6, 7}, {2, 5}};
constexpr int64_t PageOffset(int level, int page) {
  return PatternBase + PageSize * (Places[level].Page0 + page);
}

}  // namespace kstv::demo
