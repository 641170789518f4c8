// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The palette animation step, apart from the clock: per slot, the counters
// advance and, when the slot's frame changes, three colour-table entries get
// new colours. The 15 ms timer calls this and blits; nothing is redrawn.
//
// The animation data lies at fixed positions of the game image:
//   record offset table  position 75,281 + a (file offset 0x12610 + a)
//   animation record     position 75,295 + r: L, D, E, then one triple number per frame
//   colour triples       position 75,167 + 3t (file offset 0x1259E + 3t)
#include <array>
#include <cstdint>
#include <optional>

#include "game/Program.h"

namespace kstv {

constexpr int PalAnimSlots = 4;
constexpr RomPos AnimRecordOffsetTable = 75281;
constexpr RomPos AnimRecordBase = 75295;
constexpr RomPos AnimTripleBase = 75167;

// A slot whose frame changed: entries FirstEntry..FirstEntry + 2 take the NES
// colours Colours[0..2].
struct PalAnimChange {
  int FirstEntry = 0;
  std::array<uint8_t, 3> Colours{};
};

// Advances slot's counters by one tick; the change when its frame changes,
// nothing when it is still (flag below 128) or waiting out its delay. Raises a
// PositionError when the record or triple lies outside the image, or the
// entries outside the colour table.
std::optional<PalAnimChange> PalAnimStep(const Program& program, PalAnimState& state, int slot);

// Writes change into every surface the surface table has the animation
// recolour, at its entry offset and from its colour table: SurfTsa, SurfTsaPal,
// SurfTileTable, SurfSbdScreen (NesColor) and, 16 entries higher,
// SurfEnemScreen (NesColorDim).
void ApplyPalAnimChange(Program& program, const PalAnimChange& change);

}  // namespace kstv
