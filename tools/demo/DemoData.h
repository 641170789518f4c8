// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo data set: a game image, a palette and a config made in code, so that
// the editor, the tests and the benchmarks run on something real without the
// user's own game image. Deterministic: the same options give the same bytes.
//
// Three levels of their own: 0 a meadow, a lake and a castle (16 screens), 1
// caves (8 screens), 2 snowy peaks and an ice palace (6 screens). Each has its
// own tables, in the same layout from a base of its own; they share the type
// codes, the sprite page pairs, the enemy types and their sprite chains, and
// the palette animation data at the game's fixed offsets.
//
// Image map (0-based file offsets; "entry k" is entry k of the level's config
// table, with its type code: 0 position, 1 offset from bank 0, 2 offset from
// the level's second bank; entries 11..43 are type 0, pointer tables or plain
// numbers). B is the level's bank-0 base, S its second bank, N its enemy base,
// P its pattern page 0:
//
//   level                      0          1          2
//   B (bank 0)                 0x00110    0x00310    0x00410
//   S (bank named by entry 26) 2 0x04010  3 0x06010  5 0x0A010
//   N (bank 4)                 0x08010    0x08410    0x08810
//   P (entry 2, page)          0x40010 0  0x48010 32 0x50010 64
//   background pages p0, p1    16, 20     12, 14     8, 18
//
// | file offset | bytes   | content                                     | reached through        |
// |-------------|---------|---------------------------------------------|------------------------|
// | 0x00000     | 16      | iNES header (never read)                    | -                      |
// | B + 0x00    | 2       | background pattern pages p0, p1             | entry 25 (from bank 0) |
// | B + 0x02    | 1       | the number S of the level's second bank     | entry 26, type 1       |
// | B + 0x20    | 20 each | palette sets: 16 colours, 4 animation flags | entry 15, type 1       |
// | B + 0x50    | 16      | default sprite palettes 0..3                | entry 44, type 1       |
// | B + 0x60    | 4 x 8   | sprite palettes 2, 3 of graphics sets 0..3  | entry 27, type 1       |
// | B + 0x80    | 24      | section table (low nibble: screens - 1)     | entry 8, type 1        |
// | B + 0xA0    | 25 x 2  | section graphics sets                       | entry 9, type 1        |
// | 0x00210     | 4 x 2   | sprite page pairs of graphics sets 0..3     | config table 10        |
// | S + 0x000   | 4 x 256 | block tile table                            | entry 3, type 2        |
// | S + 0x400   | 256     | block attributes                            | entry 4, type 2        |
// | S + 0x500   | 4 x 256 | structures                                  | entry 5, type 2        |
// | S + 0x900   | 64 each | screen layouts (at most 16)                 | entry 6, type 2        |
// | S + 0xD00   | 1 each  | screen table                                | entry 7, type 2        |
// | N + 0x000   | 4 x 256 | enemy screen, X, Y, type tables             | entries 11..14         |
// | 0x1259E     | 3 x 20  | animation colour triples (fixed)            | palette animation      |
// | 0x12610     | 9 (13)  | animation record offsets (fixed)            | palette animation      |
// | 0x1261E     | 57 (85) | animation records: 0..2 level 0, 3..5 level | palette animation      |
// |             |         | 1, 6..8 level 2 (9..12 AnimateAllSlots)     |                        |
// | 0x14010     | bank 10 | set 0: pointers, type headers, frames       | 40/42, 28/30; 36       |
// | 0x16010     | bank 11 | set 1: pointers, type headers, frames       | 41/43, 29/31; 37       |
// | 0x18010     | bank 12 | offset set 0: pointers, offset tables       | 32/34; 38              |
// | 0x1A010     | bank 13 | offset set 1: pointers, offset tables       | 33/35; 39              |
// | P           | 2 KiB   | pages 0, 1: sprites of every screen         | entry 2 = P            |
// | P + 0x800   | 2 KiB   | pages 2, 3: sprites of graphics set 0       | page pairs             |
// | P + 0x1000  | 2 KiB   | pages 4, 5: sprites of graphics set 1       | page pairs             |
// | P + 0x1800  | 2 KiB   | pages 6, 7: sprites of set 2, level 0 only  | page pairs             |
// | P + 1024 p0 | 2 KiB   | background tiles 0..127                     | p0                     |
// | P + 1024 p1 | 2 KiB   | background tiles 128..255                   | p1                     |
//
// Plain numbers: entry 16 the highest screen (15, 7, 5), 17 the highest layout
// (11, 7, 5), 19 the index of the last enemy (44, 28, 20; on level 0 plus the
// extra enemies of the options). Level 0 keeps a second palette set, the
// meadow at dusk, that the editor does not show (CurPalIdx is 0). Chain banks
// are seen by the game at 0x8000 (page bases 36, 37 = 32 x bank), offset banks
// at 0xA000 (38, 39). Unused program bytes are 0xFF, unused pattern bytes 0.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kstv {

struct DemoOptions {
  // Extra enemies of four pieces each on screen 0 of level 0, for benchmarks;
  // the level never holds more than 255 enemies in all.
  int EnemiesOnScreenZero = 0;
  // False leaves level 0's own enemies out, so that its screen 0 holds exactly
  // the extra ones and the other screens none.
  bool LevelEnemies = true;
  // Every palette slot of every palette set animated with delay 0 (a new frame
  // at every tick), four frames each, slot k rewriting colours 1..3 of
  // palette k; for benchmarks.
  bool AnimateAllSlots = false;
};

struct DemoFiles {
  std::vector<uint8_t> Image, Palette;  // "velbrand.nes" (524,304 bytes), "dravin31.pal" (768)
  std::string Config;                   // "kestrova.dat"
};

// The demo set for options.
DemoFiles MakeDemoFiles(const DemoOptions& options = {});

// Writes the three files into folder under their fixed names; a
// std::runtime_error naming the file when one cannot be written.
void WriteDemoFiles(const DemoFiles& files, const std::filesystem::path& folder);

}  // namespace kstv
