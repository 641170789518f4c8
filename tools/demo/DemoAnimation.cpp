// Palette sets and the palette animation: the bonus blocks and coins flash,
// the water shimmers. The animation data lies at the game's fixed offsets.
#include <vector>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoMap.h"

namespace kstv::demo {
namespace {

// Palettes 0 earth, 1 foliage, 2 water and sky, 3 gold; then the flags of
// slots 0..3 (128 + animation number, or below 128 for a still slot).
constexpr uint8_t PaletteSets[2][20] = {
    {0x21, 0x07, 0x17, 0x2A, 0x21, 0x0A, 0x1A, 0x2A, 0x21, 0x11,
     0x2C, 0x30, 0x21, 0x0F, 0x17, 0x28, 0x80, 0x81, 0x00, 0x05},
    // Level 1: the same level at dusk.
    {0x12, 0x07, 0x17, 0x1A, 0x12, 0x0A, 0x1A, 0x2A, 0x12, 0x01,
     0x11, 0x3C, 0x12, 0x0F, 0x17, 0x28, 0x80, 0x82, 0x00, 0x00}};

// Colour triples, rewriting colours 1..3 of one palette.
constexpr uint8_t Triples[][3] = {
    {0x0F, 0x17, 0x38}, {0x0F, 0x17, 0x28}, {0x0F, 0x17, 0x18},  // 0..2: gold glint
    {0x11, 0x2C, 0x30}, {0x11, 0x3C, 0x30}, {0x11, 0x1C, 0x30},  // 3..5: water by day
    {0x01, 0x11, 0x3C}, {0x01, 0x1C, 0x3C}};                     // 6, 7: water at dusk

// Records: last frame L, delay D, first colour entry E, triple of each frame.
const std::vector<std::vector<uint8_t>> Records = {
    {3, 8, 13, 0, 1, 2, 1},  // animation 0: palette 3 (entries 13..15)
    {3, 11, 9, 3, 4, 3, 5},  // animation 1: palette 2 (entries 9..11)
    {1, 20, 9, 6, 7}};       // animation 2

// With AnimateAllSlots: animation 3 + k for slot k, a new frame every tick,
// rewriting colours 1..3 of palette k with four of the triples in turn.
constexpr int BusyFirstAnimation = 3;
std::vector<uint8_t> BusyRecord(int slot) {
  std::vector<uint8_t> record = {3, 0, static_cast<uint8_t>(4 * slot + 1)};
  for (int f = 0; f < 4; ++f) record.push_back(static_cast<uint8_t>((2 * slot + f) % 8));
  return record;
}

}  // namespace

void PlacePaletteSets(DemoBuild& build) {
  ImageBuilder& image = build.Image;
  const bool busy = build.Options.AnimateAllSlots;
  std::vector<uint8_t> sets;
  for (const auto& set : PaletteSets) {
    sets.insert(sets.end(), std::begin(set), std::end(set));
    if (busy)
      for (int slot = 0; slot < 4; ++slot)
        sets[sets.size() - 4 + slot] = static_cast<uint8_t>(128 + BusyFirstAnimation + slot);
  }
  image.Place(PaletteSetsAt, sets, "palette sets");

  std::vector<std::vector<uint8_t>> all = Records;
  if (busy)
    for (int slot = 0; slot < 4; ++slot) all.push_back(BusyRecord(slot));
  std::vector<uint8_t> triples, offsets, records;
  for (const auto& t : Triples) triples.insert(triples.end(), std::begin(t), std::end(t));
  for (const auto& record : all) {
    offsets.push_back(static_cast<uint8_t>(records.size()));
    records.insert(records.end(), record.begin(), record.end());
  }
  image.Place(AnimTriplesAt, triples, "animation colour triples");
  image.Place(AnimOffsetsAt, offsets, "animation record offsets");
  image.Place(AnimRecordsAt, records, "animation records");

  build.Level.SetTable(15, PaletteSetsAt, Addressing::FirstBank,
                       "palette sets: 16 colours, 4 animation flags");
  build.Level1PaletteSet = static_cast<int32_t>(PaletteSetsAt + 20 - BankOffset(0));
}

}  // namespace kstv::demo
