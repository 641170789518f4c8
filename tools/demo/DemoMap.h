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
constexpr int SecondBank = 2;     // the bank that type-2 entries are relative to

// Bank 0: small per-level tables, read relative to the first bank.
constexpr int64_t BgPagesAt = BankOffset(0) + 0x100;          // p0, p1
constexpr int64_t SecondBankAt = BankOffset(0) + 0x102;       // the byte SecondBank
constexpr int64_t PaletteSetsAt = BankOffset(0) + 0x120;      // 2 sets of 20
constexpr int64_t SpritePalettesAt = BankOffset(0) + 0x150;   // 16 colours
constexpr int64_t SetPalettesAt = BankOffset(0) + 0x160;      // 4 sets of 8
constexpr int64_t SectionsAt = BankOffset(0) + 0x180;         // 24 sections
constexpr int64_t SectionGraphicsAt = BankOffset(0) + 0x1A0;  // 25 sections of 2
constexpr int64_t PagePairsAt = BankOffset(0) + 0x200;        // 4 sets of 2

// Bank 2 (the second bank): the level's graphics tables.
constexpr int64_t BlockTilesAt = BankOffset(SecondBank) + 0x000;  // 4 x 256
constexpr int64_t BlockAttrsAt = BankOffset(SecondBank) + 0x400;  // 256
constexpr int64_t StructuresAt = BankOffset(SecondBank) + 0x500;  // 4 x 256
constexpr int64_t LayoutsAt = BankOffset(SecondBank) + 0x900;     // 64 per layout
constexpr int64_t ScreensAt = BankOffset(SecondBank) + 0xD00;     // 1 per screen

// Bank 4: the enemy tables, 256 bytes each.
constexpr int64_t EnemyScreensAt = BankOffset(4) + 0x000;
constexpr int64_t EnemyXAt = BankOffset(4) + 0x100;
constexpr int64_t EnemyYAt = BankOffset(4) + 0x200;
constexpr int64_t EnemyTypesAt = BankOffset(4) + 0x300;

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

// Pattern data: page q at PatternBase + 1024 q (pages 0..255).
constexpr int64_t PatternBase = BankOffset(ProgramBanks);
constexpr int CommonSpritePage = 0;  // pages 0, 1: sprites of the whole level
constexpr int SetSpritePages[4][2] = {{2, 3}, {4, 5}, {6, 7}, {2, 5}};
constexpr int BgPage0 = 16, BgPage1 = 20;  // background tiles 0..127, 128..255
constexpr int64_t PageOffset(int page) { return PatternBase + PageSize * page; }

}  // namespace kstv::demo
