// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Errors.h"
#include "game/PalAnim.h"

namespace kstv {
namespace {

// Plays palette animations from a zeroed image that holds only what a test writes. A slot's flag
// byte selects a record, the record gives delay, first colour entry and one colour triple for each
// frame, and PalAnimStep moves the slot's counters on by one tick. It returns the change due at
// that tick, or nothing. ApplyPalAnimChange then carries a change to the colour tables of the
// surfaces, which is tested apart from the stepping.
constexpr RomPos PaletteSet = 1000;

// A program whose palette set lies at PaletteSet, with all four slots still.
struct AnimFixture {
  std::unique_ptr<Program> program = std::make_unique<Program>();

  AnimFixture() {
    // The zeros leave the flags of the four slots below 128, so a slot plays only after Animate.
    program->RomImage = GameImage(std::vector<uint8_t>(GameImage::Size, 0));
    program->Level.LevelPtr[0][15] = PaletteSet;
    for (int i = 0; i < 256; ++i) {
      // A colour's value reveals its number, and the dimmed table uses another byte of the colour,
      // so a mix-up of the tables shows.
      program->Colours.NesColor[i] = 0x010000u * i;
      program->Colours.NesColorDim[i] = 0x000100u * i;
    }
  }
  void Set(RomPos pos, uint8_t value) { program->RomImage.Set(pos, value, "fixture"); }
  // Slot `slot` plays animation a from record offset r: last frame l, delay d,
  // first entry e, frame f showing triple 10 + f, whose colours are 3t, 3t+1, 3t+2.
  void Animate(int slot, int a, int r, int l, int d, int e) {
    // The flags follow the set's 16 colours, one for each slot; from 128 up a flag means animation
    // flag - 128.
    Set(PaletteSet + 16 + slot, static_cast<uint8_t>(128 + a));
    Set(AnimRecordOffsetTable + a, static_cast<uint8_t>(r));
    Set(AnimRecordBase + r, static_cast<uint8_t>(l));
    Set(AnimRecordBase + r + 1, static_cast<uint8_t>(d));
    Set(AnimRecordBase + r + 2, static_cast<uint8_t>(e));
    // l is the last frame's index and not a count, so the loop includes it: l = 2 writes three
    // frames.
    for (int f = 0; f <= l; ++f) {
      Set(AnimRecordBase + r + 3 + f, static_cast<uint8_t>(10 + f));
      for (int k = 0; k < 3; ++k)
        Set(AnimTripleBase + 3 * (10 + f) + k, static_cast<uint8_t>(3 * (10 + f) + k));
    }
  }
  // The frame each tick shows, -1 where the slot did not change.
  std::vector<int> Ticks(int slot, int count) {
    std::vector<int> frames;
    for (int t = 0; t < count; ++t) {
      // Each call moves the counters kept in program->Anim, so a second call of Ticks goes on
      // where the first ended.
      const auto change = PalAnimStep(*program, program->Anim, slot);
      // Reverses the fixture's numbering: frame 2 shows triple 12, whose first colour is 36, and
      // 36 / 3 - 10 = 2.
      frames.push_back(change ? change->Colours[0] / 3 - 10 : -1);
    }
    return frames;
  }
};

TEST(PalAnim, FramesFollowDelayAndWrapAfterTheLast) {
  AnimFixture f;
  // A delay of 1 leaves one still tick before each change. The counter moves before the frame is
  // shown, so frame 1 comes first and frame 0 only after the wrap.
  f.Animate(0, 3, 20, /*l=*/2, /*d=*/1, /*e=*/1);
  EXPECT_EQ(f.Ticks(0, 12), (std::vector<int>{-1, 1, -1, 2, -1, 0, -1, 1, -1, 2, -1, 0}));
}

TEST(PalAnim, SingleFrameIsRewrittenOnEveryChange) {
  AnimFixture f;
  f.Animate(1, 0, 0, /*l=*/0, /*d=*/0, /*e=*/9);
  EXPECT_EQ(f.Ticks(1, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(PalAnim, FlagOf128SelectsAnimationZero) {
  AnimFixture f;
  // 128 + 0 still has to count as playing, although the animation's number is zero.
  f.Animate(2, 0, 40, 1, 0, 2);
  EXPECT_EQ(f.Ticks(2, 2), (std::vector<int>{1, 0}));
}

TEST(PalAnim, StillSlotsChangeNothingAndKeepTheirCounters) {
  AnimFixture f;
  f.program->Anim.AnimDelay = {1, 2, 3, 4};
  f.program->Anim.AnimFrame = {5, 6, 7, 8};
  for (int slot = 0; slot < PalAnimSlots; ++slot) {
    // 127 is the highest flag that leaves a slot still.
    f.Set(PaletteSet + 16 + slot, 127);
    EXPECT_FALSE(PalAnimStep(*f.program, f.program->Anim, slot));
  }
  EXPECT_EQ(f.program->Anim.AnimDelay, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(f.program->Anim.AnimFrame, (std::array<int, 4>{5, 6, 7, 8}));
}

TEST(PalAnim, ChangeRewritesThreeEntriesAndTheDimmedCopies) {
  AnimFixture f;
  Program& p = *f.program;
  const PalAnimChange change{5, {0x21, 0x22, 0x23}};
  ApplyPalAnimChange(p, change);
  for (const Surface* s : {&p.SurfTsa, &p.SurfTsaPal, &p.SurfTileTable, &p.SurfSbdScreen}) {
    for (int e = 0; e < 256; ++e) {
      // Only entries 5, 6 and 7 take colours; the rest must keep the 0 of an untouched table.
      const uint32_t expected = (e >= 5 && e <= 7) ? p.Colours.NesColor[0x21 + e - 5] : 0u;
      EXPECT_EQ(s->Colour(e), expected) << "entry " << e;
    }
  }
  for (int e = 0; e < 256; ++e) {
    // The dimmed copies lie 16 entries above the normal ones, so 5..7 become 21..23.
    const uint32_t expected = (e >= 21 && e <= 23) ? p.Colours.NesColorDim[0x21 + e - 21] : 0u;
    EXPECT_EQ(p.SurfEnemScreen.Colour(e), expected) << "entry " << e;
  }
}

TEST(PalAnim, EntriesPastTheColourTableAndFlagsOutsideTheImageAreReported) {
  AnimFixture f;
  // The change would write a dimmed copy at entry 256, one past the last of the 256 colours.
  f.Animate(0, 1, 0, 0, 0, /*e=*/238);  // 238 + 2 + 16 = 256
  EXPECT_THROW(PalAnimStep(*f.program, f.program->Anim, 0), PositionError);
  // The flag of slot 0 would be read at Size - 10 + 16 = Size + 6, past the end.
  f.program->Level.LevelPtr[0][15] = GameImage::Size - 10;
  EXPECT_THROW(PalAnimStep(*f.program, f.program->Anim, 0), PositionError);
}

}  // namespace
}  // namespace kstv
