// Properties of the demo generator that the editor, the tests and the
// benchmarks rely on.
#include <gtest/gtest.h>

#include <set>

#include "game/GameImage.h"
#include "tools/demo/DemoData.h"
#include "tools/demo/DemoMap.h"

namespace kstv {
namespace {

using demo::AnimOffsetsAt;
using demo::AnimRecordsAt;
using demo::AnimTriplesAt;

TEST(DemoData, FilesHaveTheSizesTheProgramReads) {
  const DemoFiles files = MakeDemoFiles();
  EXPECT_EQ(static_cast<int64_t>(files.Image.size()), GameImage::Size);
  EXPECT_EQ(files.Palette.size(), 768u);
  EXPECT_EQ(files.Image[0], 'N');
  EXPECT_EQ(files.Image[3], 0x1A);
  EXPECT_FALSE(files.Config.empty());
}

TEST(DemoData, SameOptionsGiveTheSameBytes) {
  EXPECT_EQ(MakeDemoFiles().Image, MakeDemoFiles().Image);
  EXPECT_EQ(MakeDemoFiles().Config, MakeDemoFiles().Config);
  const DemoOptions crowded{.EnemiesOnScreenZero = 20};
  EXPECT_EQ(MakeDemoFiles(crowded).Image, MakeDemoFiles(crowded).Image);
  EXPECT_NE(MakeDemoFiles(crowded).Image, MakeDemoFiles().Image);
}

TEST(DemoData, PaletteHoldsSixtyFourDistinctColoursRepeated) {
  const std::vector<uint8_t> palette = MakeDemoFiles().Palette;
  std::set<std::vector<uint8_t>> colours;
  for (size_t n = 0; n < 64; ++n)
    colours.insert({palette[3 * n], palette[3 * n + 1], palette[3 * n + 2]});
  EXPECT_EQ(colours.size(), 64u);
  for (size_t n = 64; n < 256; ++n)
    for (size_t c = 0; c < 3; ++c)
      ASSERT_EQ(palette[3 * n + c], palette[3 * (n % 64) + c]) << "entry " << n;
}

// Each animated slot of the palette set leads, through the fixed offsets, to a
// record that rewrites colours inside one background palette with triples that
// lie before the record offset table. AnimateAllSlots animates all four, each
// with delay 0, so that every tick changes them all.
TEST(DemoData, AnimatedSlotsLeadToRecordsAtTheFixedOffsets) {
  for (const bool all : {false, true}) {
    const std::vector<uint8_t> image = MakeDemoFiles({.AnimateAllSlots = all}).Image;
    int animated = 0;
    for (int slot = 0; slot < 4; ++slot) {
      const uint8_t flag = image[static_cast<size_t>(demo::Places[0].PaletteSetsAt() + 16 + slot)];
      if (flag < 128) continue;
      ++animated;
      const size_t record = static_cast<size_t>(AnimRecordsAt) +
                            image[static_cast<size_t>(AnimOffsetsAt) + (flag - 128u)];
      const int last = image[record], delay = image[record + 1], first = image[record + 2];
      EXPECT_GE(last, 1) << "slot " << slot << ", all " << all;
      EXPECT_LE(first + 2, 15) << "slot " << slot << ", all " << all;
      if (all) {
        EXPECT_EQ(delay, 0) << "slot " << slot;
      }
      for (int f = 0; f <= last; ++f) {
        const int triple = image[record + 3 + static_cast<size_t>(f)];
        EXPECT_LE(AnimTriplesAt + 3 * triple + 2, AnimOffsetsAt - 1) << "slot " << slot;
      }
    }
    EXPECT_GE(animated, all ? 4 : 1);
  }
}

// Enemies on screen 0 come first, so the screen column stays non-decreasing;
// the level never holds more than 255 enemies (unused table bytes are 0xFF).
TEST(DemoData, ExtraEnemiesGoOnScreenZeroUpToTheLimit) {
  auto screens = [](const DemoOptions& options) {
    const std::vector<uint8_t> image = MakeDemoFiles(options).Image;
    std::vector<uint8_t> column;
    for (int64_t i = 0;
         i < 256 && image[static_cast<size_t>(demo::Places[0].EnemyTableAt(0) + i)] != 0xFF; ++i)
      column.push_back(image[static_cast<size_t>(demo::Places[0].EnemyTableAt(0) + i)]);
    return column;
  };
  const std::vector<uint8_t> plain = screens({});
  EXPECT_GE(plain.size(), 16u);
  for (int extra : {10, 1000}) {
    const std::vector<uint8_t> column = screens({.EnemiesOnScreenZero = extra});
    const size_t expected = std::min<size_t>(plain.size() + static_cast<size_t>(extra), 255);
    EXPECT_EQ(column.size(), expected) << extra << " extra";
    EXPECT_TRUE(std::is_sorted(column.begin(), column.end())) << extra << " extra";
    EXPECT_EQ(
        std::count(column.begin(), column.end(), 0),
        std::count(plain.begin(), plain.end(), 0) + static_cast<long>(expected - plain.size()))
        << extra << " extra";
  }
  // Without the level's own enemies screen 0 holds exactly the extra ones.
  for (int extra : {0, 1, 255}) {
    const std::vector<uint8_t> column =
        screens({.EnemiesOnScreenZero = extra, .LevelEnemies = false});
    EXPECT_EQ(column, std::vector<uint8_t>(static_cast<size_t>(extra), 0)) << extra << " alone";
  }
}

}  // namespace
}  // namespace kstv
