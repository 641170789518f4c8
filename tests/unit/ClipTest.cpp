// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/Clip.h"
#include "game/LevelEdits.h"
#include "tests/support/EnemyLevel.h"

namespace kstv {
namespace {

using test::EnemyLevel;

// Follows a record through the clipboard: CopyRecord takes its bytes from a level, ClipData and
// ParseClipData turn them into a form and back, and PasteRecord writes them to another place of
// the same kind. ClipText is only for reading and isn't parsed back. The tests check the round
// trip, the forms refused and that a paste touches nothing else.
TEST(Clip, EachKindsBytesTextAndFormRoundTrip) {
  EnemyLevel level;
  level.SetEnemies({{0, 0x1A, 0x68, 0x2F}, {0, 0x20, 0x30, 0x01}});
  const GameLevel l = level.Level();
  struct Case {
    ClipPlace Place;
    const char* TextStart;
    size_t Bytes;
  };
  // A block is four tiles and an attribute, a structure four blocks, a layout 64 structures, an
  // enemy three bytes.
  const Case cases[] = {
      {{ClipKind::Block, 0x21}, "block 21: tiles ", 5},
      {{ClipKind::Structure, 0x2A}, "structure 2A: blocks ", 4},
      {{ClipKind::Layout, 0x1F}, "layout 1F: structures ", 64},
      {{ClipKind::Enemy, 0}, "enemy 0: type 2F, X 1A, Y 68", 3},
  };
  for (const Case& c : cases) {
    const Clip clip = CopyRecord(l, c.Place);
    ASSERT_EQ(clip.Bytes.size(), c.Bytes) << c.TextStart;
    // Only the start is compared, as the bytes that follow come from the fixture.
    EXPECT_EQ(ClipText(clip).rfind(c.TextStart, 0), 0u) << ClipText(clip);
    const std::optional<Clip> back = ParseClipData(ClipData(clip));
    ASSERT_TRUE(back) << c.TextStart;
    EXPECT_EQ(back->From, clip.From);
    EXPECT_EQ(back->Bytes, clip.Bytes);
  }
  Clip block{{ClipKind::Block, 0x21}, {0x89, 0x8A, 0x8B, 0x8C, 0x10}};
  EXPECT_EQ(ClipText(block), "block 21: tiles 89 8A 8B 8C, attribute 10");
  EXPECT_EQ(PasteStepName({ClipKind::Block, 0x22}), "Paste Block 22");
  // Enemies are numbered in decimal, blocks in hexadecimal.
  EXPECT_EQ(PasteStepName({ClipKind::Enemy, 12}), "Paste Enemy 12");
}

TEST(Clip, AFormOfAnotherKindOrLengthIsNoRecord) {
  std::vector<uint8_t> good = ClipData({{ClipKind::Structure, 3}, {1, 2, 3, 4}});
  ASSERT_TRUE(ParseClipData(good));
  // Each change is made to a fresh copy, so one fault can't hide another.
  auto spoiled = [&](auto change) {
    std::vector<uint8_t> data = good;
    change(data);
    return ParseClipData(data).has_value();
  };
  EXPECT_FALSE(spoiled([](auto& d) { d.pop_back(); }));
  EXPECT_FALSE(spoiled([](auto& d) { d.push_back(0); }));
  EXPECT_FALSE(spoiled([](auto& d) { d[0] = 'X'; }));
  EXPECT_FALSE(spoiled([](auto& d) { d[4] = 0; }));
  EXPECT_FALSE(spoiled([](auto& d) { d[4] = 9; }));
  // A valid kind, but a block needs five bytes and this form carries four.
  EXPECT_FALSE(spoiled([](auto& d) { d[4] = static_cast<uint8_t>(ClipKind::Block); }));
  EXPECT_FALSE(ParseClipData({}));
}

TEST(Clip, ARecordOfAnotherImagePastesTheSameBytesAndOnlyThem) {
  EnemyLevel from, onto;
  for (int q = 0; q < 4; ++q) from.Set(BlockTilePosition(from.Level(), 0x21, q), 0x89 + q);
  from.Set(from.E(4) + 0x21, 0x10);
  const Clip clip =
      ParseClipData(ClipData(CopyRecord(from.Level(), {ClipKind::Block, 0x21}))).value();
  Program& p = onto.P();
  // A copy, because the paste changes the image it is compared with.
  const std::vector<uint8_t> before(p.RomImage.Bytes().begin(), p.RomImage.Bytes().end());
  PasteRecord(p, clip, {ClipKind::Block, 0x22});
  const std::vector<RomPos> at = ClipPositions(onto.Level(), {ClipKind::Block, 0x22});
  for (size_t k = 0; k < before.size(); ++k) {
    // Positions count from 1, so index k is position k + 1. The positions are in the order of the
    // clip's bytes, so the index of the hit finds the byte expected.
    const auto hit = std::find(at.begin(), at.end(), static_cast<RomPos>(k + 1));
    const uint8_t want =
        hit == at.end() ? before[k] : clip.Bytes[static_cast<size_t>(hit - at.begin())];
    ASSERT_EQ(p.RomImage.Bytes()[k], want) << k;
  }
  EXPECT_EQ(CopyRecord(onto.Level(), {ClipKind::Block, 0x22}).Bytes,
            (std::vector<uint8_t>{0x89, 0x8A, 0x8B, 0x8C, 0x10}));
  EXPECT_THROW(PasteRecord(p, clip, {ClipKind::Structure, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace kstv
