#pragma once
// The demo data set: a game image, a palette and a config made in code, so that
// the editor, the tests and the benchmarks run on something real without the
// user's own game image. Deterministic: the same options give the same bytes.
//
// Image map (0-based file offsets; "entry k" is entry k of the level's config
// table, with its type code: 0 position, 1 offset from bank 0, 2 offset from
// bank 2; entries 11..43 are type 0, pointer tables or plain numbers):
//
// | file offset | bytes   | content                                     | reached through        |
// |-------------|---------|---------------------------------------------|------------------------|
// | 0x00000     | 16      | iNES header (never read)                    | -                      |
// | 0x00110     | 2       | background pattern pages p0 = 16, p1 = 20   | entry 25 (from bank 0) |
// | 0x00112     | 1       | bank number 2 of the second bank            | entry 26, type 1       |
// | 0x00130     | 2 x 20  | palette sets: 16 colours, 4 animation flags | entry 15, type 1       |
// | 0x00160     | 16      | default sprite palettes 0..3                | entry 44, type 1       |
// | 0x00170     | 4 x 8   | sprite palettes 2, 3 of graphics sets 0..3  | entry 27, type 1       |
// | 0x00190     | 24      | section table (low nibble: screens - 1)     | entry 8, type 1        |
// | 0x001B0     | 25 x 2  | section graphics sets                       | entry 9, type 1        |
// | 0x00210     | 4 x 2   | sprite page pairs of graphics sets 0..3     | config table 10        |
// | 0x04010     | 4 x 256 | block tile table (bank 2)                   | entry 3, type 2        |
// | 0x04410     | 256     | block attributes                            | entry 4, type 2        |
// | 0x04510     | 4 x 256 | structures                                  | entry 5, type 2        |
// | 0x04910     | 64 x 12 | screen layouts                              | entry 6, type 2        |
// | 0x04D10     | 16      | screen table (screens 0..15)                | entry 7, type 2        |
// | 0x08010     | 4 x 256 | enemy screen, X, Y, type tables             | entries 11..14         |
// | 0x1259E     | 3 x 8   | animation colour triples (fixed)            | palette animation      |
// | 0x12610     | 3       | animation record offsets (fixed)            | palette animation      |
// | 0x1261E     | 19      | animation records (fixed)                   | palette animation      |
// | 0x14010     | bank 10 | set 0: pointers, type headers, frames       | 40/42, 28/30; 36       |
// | 0x16010     | bank 11 | set 1: pointers, type headers, frames       | 41/43, 29/31; 37       |
// | 0x18010     | bank 12 | offset set 0: pointers, offset tables       | 32/34; 38              |
// | 0x1A010     | bank 13 | offset set 1: pointers, offset tables       | 33/35; 39              |
// | 0x40010     | 2 KiB   | pages 0, 1: sprites of every screen         | entry 2 = P            |
// | 0x40810     | 6 KiB   | pages 2..7: sprites of graphics sets 0..2   | page pairs             |
// | 0x44010     | 2 KiB   | pages 16, 17: background tiles 0..127       | p0                     |
// | 0x45010     | 2 KiB   | pages 20, 21: background tiles 128..255     | p1                     |
//
// Plain numbers: entry 16 = 15 (highest screen), 17 = 11 (highest layout), 19 =
// index of the last enemy (44 plus the extra enemies of the options).
// Chain banks are seen by the game at 0x8000 (page bases 36, 37 = 32 x bank),
// offset banks at 0xA000 (38, 39). Unused program bytes are 0xFF, unused
// pattern bytes 0. Level 1 differs from level 0 only in its palette set; level
// 2 shares level 0's table.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kstv {

struct DemoOptions {
  // Extra enemies of four pieces each on screen 0, for benchmarks; the level
  // never holds more than 255 enemies in all.
  int EnemiesOnScreenZero = 0;
  // False leaves the level's own enemies out, so that screen 0 holds exactly
  // the extra ones and the other screens none.
  bool LevelEnemies = true;
  // Every palette slot of both palette sets animated with delay 0 (a new frame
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
