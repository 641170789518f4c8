// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked reads whose description is formatted only when the read fails. The
// enemy passes read thousands of bytes per mouse event; building a message
// such as "the frame record of enemy type 2F (frame 3, set 1)" for each of them
// would cost more than the drawing. Describe is any callable returning
// std::string.
#include <cstdint>
#include <span>
#include <string>

#include "config/Common.h"
#include "game/GameImage.h"
#include "game/LevelSources.h"

namespace kstv {

// count bytes from position first of rom, where cause() (which ends by giving
// position `given`) says how the reader got there; FailOutside when the run
// leaves the image.
template <class Cause, class Describe>
std::span<const uint8_t> RunFrom(const GameImage& rom, RomPos given, RomPos first, int64_t count,
                                 const Cause& cause, const Describe& describe) {
  if (!GameImage::Inside(first, count)) FailOutside(rom, cause(), given, first, count, describe());
  return rom.Range(first, count, {});
}

// Entry k of config table id: CfgData[CfgIndex[id] + k].
template <class Describe>
int32_t EntryAt(const ConfigStore& cfg, int64_t id, int64_t k, const Describe& describe) {
  if (id >= 0 && id < ConfigStore::IdCount) {
    const int64_t addr = int64_t{cfg.CfgIndex[static_cast<size_t>(id)]} + k;
    if (addr >= 0 && addr < ConfigStore::CellCount) return cfg.Cell(addr, {});
  }
  return cfg.Entry(id, k, describe());  // raises
}

// Upper-case hexadecimal without prefix or leading zeros, as the windows show numbers.
std::string Hex(uint32_t value);

}  // namespace kstv
