// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the level tables came from: each entry's type code and config value,
// the bytes of the image that chose the second bank and the pattern pages, and
// how the config file and its tables are named. Kept beside LevelPtr so that a
// read that leaves the image names its cause, the config entry or the image
// byte, and the file it is in. The message texts are made only on failure.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigLoader.h"
#include "game/GameImage.h"

namespace kstv {

constexpr int LevelCount = 3;
constexpr int LevelEntryCount = 45;
constexpr RomPos Bank0Position = 17;  // bank b starts at 17 + 8192 * b

// Entry k of a level's config table: its type code (entry k of config ID 3)
// and its value.
struct EntrySource {
  int32_t TypeCode = 0;
  int32_t Value = 0;
};

// A byte of the image that a table's place depends on. At 0: none was read.
struct ImageByte {
  RomPos At = 0;
  uint8_t Value = 0;
};

struct LevelSources {
  bool Known = false;  // false for tables set by hand: the messages name the entry only
  std::string ConfigFile = ConfigFileName;  // the config file as read
  std::array<std::string, LevelCount>
      Tables{};           // how each level's table is named (config/ConfigLabels.h)
  std::string PagePairs;  // the same for the sprite page pairs (config ID 10)
  std::array<std::array<EntrySource, LevelEntryCount>, LevelCount> Entries{};
  ImageByte SecondBank;                    // the second bank's number, at E(26)
  std::array<ImageByte, 2> BgPages{};      // background pattern pages p0, p1 (entry 25)
  std::array<ImageByte, 2> SpritePages{};  // the current section's sprite page pair (screen update)
};

// `0x1B2` and `offset 0x1B2`: a byte's 0-based file offset, as a hex editor
// shows it.
std::string OffsetHex(RomPos pos);
std::string OffsetText(RomPos pos);
// `the byte at offset 0x1B2 of "velbrand.nes"`.
std::string ImageByteText(const GameImage& rom, RomPos pos);
// `"velbrand.nes": `, with the image's path as read: the start of a message
// whose cause is a byte of the image.
std::string ImageLead(const GameImage& rom);
// Upper-case hexadecimal with 0x, a minus before it for a negative value.
std::string SignedHex(int64_t value);

// `"kestrova.dat": level 0 (label "level0"), entry 26`: the start of a message
// whose cause is entry k of level `level`.
std::string EntryLead(const LevelSources& sources, int level, int k);
// `entry 2 of level 0 in "kestrova.dat"`: the same inside a message about
// another file.
std::string EntryName(const LevelSources& sources, int level, int k);

// A PositionError: cause (which ends by giving position `given`), then the
// positions read when they are not just `given`, the image, and what was read:
//   <cause>, outside "velbrand.nes" (1..524304), for <what>
//   <cause>, and positions A..B are outside "velbrand.nes" (1..524304), for <what>
[[noreturn]] void FailOutside(const GameImage& rom, std::string_view cause, RomPos given,
                              RomPos first, int64_t count, std::string_view what);

}  // namespace kstv
