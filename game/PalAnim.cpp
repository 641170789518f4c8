// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PalAnim.h"

#include <string>

#include "config/Errors.h"

namespace kstv {

namespace {

// The highest entry offset of the surface table: the Enemy Editor's dimmed copies.
constexpr int HighestOffset() {
  // Rows the animation leaves alone are skipped, because their offset is never written at.
  int highest = 0;
  for (const SurfaceRow& row : SurfaceTable)
    if (row.AnimColours && row.AnimOffset > highest) highest = row.AnimOffset;
  return highest;
}
// PalAnimStep adds this to its range check, so one check covers the surface written highest as
// well as those at offset 0.
constexpr int DimmedEntryShift = HighestOffset();
static_assert(DimmedEntryShift == 16, "the message below names the copies 16 higher");

// Fixed texts: a tick runs every 15 ms and builds no message unless it fails.
constexpr const char* RecordOffsetText =
    "an animation's record offset (table at file offset 0x12610)";
constexpr const char* RecordText = "an animation record (at file offset 0x1261E + its offset)";
constexpr const char* TripleText = "an animation's colour triple (at file offset 0x1259E + 3t)";

}  // namespace

// Runs one tick for one slot, following flag, record offset, record and colour triple in turn. It
// changes only the counters in state; the colours wait for ApplyPalAnimChange.
std::optional<PalAnimChange> PalAnimStep(const Program& program, PalAnimState& state, int slot) {
  const GameImage& rom = program.RomImage;
  const uint8_t flag = LevelOf(program).AnimationFlag(slot);
  if (flag < 128) return std::nullopt;

  // The flag's upper half numbers the animations: 131 is animation 3.
  const uint8_t r = rom.At(AnimRecordOffsetTable + (flag - 128), RecordOffsetText);
  const uint8_t delay = rom.At(AnimRecordBase + 1 + r, RecordText);
  // The tick that finds the counter equal to the delay changes the frame, so a delay of 3 means
  // three waiting ticks and a change on the fourth.
  if (state.AnimDelay[slot] != delay) {
    ++state.AnimDelay[slot];
    return std::nullopt;
  }

  state.AnimDelay[slot] = 0;
  const int old = state.AnimFrame[slot];
  // The record's first byte is the last frame number, not a count: 2 gives frames 0, 1, 2, 0.
  state.AnimFrame[slot] = rom.At(AnimRecordBase + r, RecordText) == old ? 0 : old + 1;

  PalAnimChange change;
  change.FirstEntry = rom.At(AnimRecordBase + 2 + r, RecordText);
  // The triple numbers follow the three header bytes, one per frame; triple 5 has its colours at
  // AnimTripleBase + 15.
  const uint8_t triple = rom.At(AnimRecordBase + 3 + r + state.AnimFrame[slot], RecordText);
  for (int k = 0; k < 3; ++k)
    change.Colours[k] = rom.At(AnimTripleBase + 3 * triple + k, TripleText);
  // This is the third entry in the shifted copy: FirstEntry 237 reaches 255 and passes, 238 is
  // refused.
  const int last = change.FirstEntry + 2 + DimmedEntryShift;
  if (last > 255)
    throw PositionError("colour-table entry " + std::to_string(last) +
                        " is outside the 256 entries: animation " + std::to_string(flag - 128) +
                        " rewrites entries from " + std::to_string(change.FirstEntry) +
                        " (and 16 higher)");
  return change;
}

void ApplyPalAnimChange(Program& program, const PalAnimChange& change) {
  for (const SurfaceRow& row : SurfaceTable) {
    if (!row.AnimColours) continue;
    // The change holds NES colour numbers, which each row looks up in its own table. With
    // FirstEntry 4, SurfTsa gets entries 4..6 and SurfEnemScreen gets dimmed ones at 20..22.
    const std::array<uint32_t, 256>& colours = program.Colours.*row.AnimColours;
    for (int k = 0; k < 3; ++k)
      (program.*row.Member)
          .SetColour(change.FirstEntry + k + row.AnimOffset, colours[change.Colours[k]]);
  }
}

}  // namespace kstv
