// SPDX-License-Identifier: GPL-3.0-or-later
// Palette sets of each level and the palette animation. The animation records,
// their offsets and the colour triples lie at the game's fixed offsets and are
// shared: the animations of level 0 come first, then those of level 1, then of
// level 2, and a level's flags name its own by their number there.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/demo/DemoBuild.h"

namespace kstv::demo {
namespace {

// Triples and records as they are laid out at the fixed offsets.
struct AnimationData {
  std::vector<Triple> Triples;  // each distinct triple once, in the order of first use
  std::vector<std::vector<uint8_t>> Records;
  std::array<int, LevelCount> FirstAnimation{};  // number of each level's animation 0
};

uint8_t TripleNumber(AnimationData& data, const Triple& triple) {
  auto it = std::find(data.Triples.begin(), data.Triples.end(), triple);
  if (it == data.Triples.end()) it = data.Triples.insert(data.Triples.end(), triple);
  return static_cast<uint8_t>(it - data.Triples.begin());
}

// Record: last frame L, delay D, first colour entry E, triple of each frame.
std::vector<uint8_t> Record(AnimationData& data, const AnimationDef& animation) {
  std::vector<uint8_t> record = {static_cast<uint8_t>(animation.Frames.size() - 1), animation.Delay,
                                 animation.FirstEntry};
  for (const Triple& frame : animation.Frames) record.push_back(TripleNumber(data, frame));
  return record;
}

// With AnimateAllSlots: one more animation per slot k, a new frame every tick,
// rewriting colours 1..3 of palette k with four of the first triples in turn.
std::vector<uint8_t> BusyRecord(int slot) {
  std::vector<uint8_t> record = {3, 0, static_cast<uint8_t>(4 * slot + 1)};
  for (int f = 0; f < 4; ++f) record.push_back(static_cast<uint8_t>((2 * slot + f) % 8));
  return record;
}

AnimationData MakeAnimations(const DemoBuild& build) {
  AnimationData data;
  for (int level = 0; level < LevelCount; ++level) {
    data.FirstAnimation[static_cast<size_t>(level)] = static_cast<int>(data.Records.size());
    for (const AnimationDef& animation : build.Designs[static_cast<size_t>(level)]->Animations)
      data.Records.push_back(Record(data, animation));
  }
  return data;
}

// The 20 bytes of each palette set of the level; busy names the first of the
// four busy animations, or is negative.
std::vector<uint8_t> PaletteSetBytes(const LevelDesign& design, int firstAnimation, int busy) {
  std::vector<uint8_t> bytes;
  for (const PaletteSetDef& set : design.PaletteSets) {
    bytes.insert(bytes.end(), set.Colours.begin(), set.Colours.end());
    for (int slot = 0; slot < 4; ++slot) {
      const SlotFlag flag = set.Slots[static_cast<size_t>(slot)];
      if (busy >= 0)
        bytes.push_back(static_cast<uint8_t>(128 + busy + slot));
      else if (flag.Animated && flag.Value < design.Animations.size())
        bytes.push_back(static_cast<uint8_t>(128 + firstAnimation + flag.Value));
      else if (!flag.Animated && flag.Value < 128)
        bytes.push_back(flag.Value);
      else
        throw std::logic_error(std::string("a palette slot flag without its animation in ") +
                               design.Name);
    }
  }
  return bytes;
}

}  // namespace

void PlacePaletteSets(DemoBuild& build) {
  AnimationData data = MakeAnimations(build);
  const int busy = build.Options.AnimateAllSlots ? static_cast<int>(data.Records.size()) : -1;
  if (busy >= 0)
    for (int slot = 0; slot < 4; ++slot) data.Records.push_back(BusyRecord(slot));

  ImageBuilder& image = build.Image;
  for (int level = 0; level < LevelCount; ++level) {
    const LevelDesign& design = *build.Designs[static_cast<size_t>(level)];
    const LevelPlaces& places = Places[level];
    const std::vector<uint8_t> sets =
        PaletteSetBytes(design, data.FirstAnimation[static_cast<size_t>(level)], busy);
    if (static_cast<int64_t>(sets.size()) > places.SpritePalettesAt() - places.PaletteSetsAt())
      throw std::logic_error(std::string("too many palette sets in ") + design.Name);
    image.Place(places.PaletteSetsAt(), sets, "palette sets of level " + std::to_string(level));
    build.Levels[static_cast<size_t>(level)].SetTable(
        15, places.PaletteSetsAt(), Addressing::FirstBank,
        "palette sets: 16 colours, 4 animation flags");
  }

  std::vector<uint8_t> triples, offsets, records;
  for (const Triple& t : data.Triples) triples.insert(triples.end(), t.begin(), t.end());
  for (const auto& record : data.Records) {
    if (records.size() > 255) throw std::logic_error("animation record beyond offset 255");
    offsets.push_back(static_cast<uint8_t>(records.size()));
    records.insert(records.end(), record.begin(), record.end());
  }
  // The triples end where the record offsets begin, the offsets where the
  // records begin.
  if (AnimTriplesAt + static_cast<int64_t>(triples.size()) > AnimOffsetsAt ||
      AnimOffsetsAt + static_cast<int64_t>(offsets.size()) > AnimRecordsAt)
    throw std::logic_error("more palette animations than the fixed tables hold");
  image.Place(AnimTriplesAt, triples, "animation colour triples");
  image.Place(AnimOffsetsAt, offsets, "animation record offsets");
  image.Place(AnimRecordsAt, records, "animation records");
}

}  // namespace kstv::demo
