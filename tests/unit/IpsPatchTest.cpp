/*
 * Checks patch building in two ways: small patches are compared byte for byte, and a large one is
 * applied by separate code that must rebuild the edited image.
 */
#include <gtest/gtest.h>

#include "game/IpsPatch.h"

namespace kstv {
namespace {

// An independent applier: the records of patch written over image.
std::vector<uint8_t> Apply(std::vector<uint8_t> image, const std::vector<uint8_t>& patch) {
  EXPECT_EQ(std::string(patch.begin(), patch.begin() + 5), "PATCH");
  size_t p = 5;
  while (std::string(patch.begin() + static_cast<long>(p),
                     patch.begin() + static_cast<long>(p) + 3) != "EOF") {
    // A record is a three-byte offset and a two-byte length, high byte first, then the data: 1, 2,
    // 3, 0, 1, 9 writes 9 at 0x10203.
    const size_t offset = patch[p] << 16 | patch[p + 1] << 8 | patch[p + 2];
    const size_t length = patch[p + 3] << 8 | patch[p + 4];
    EXPECT_GT(length, 0u);
    std::copy_n(patch.begin() + static_cast<long>(p) + 5, length,
                image.begin() + static_cast<long>(offset));
    p += 5 + length;
  }
  EXPECT_EQ(p + 3, patch.size());
  return image;
}

TEST(IpsPatch, NoChangeIsHeaderAndTrailer) {
  const std::vector<uint8_t> image(1000, 7);
  const std::vector<uint8_t> expected = {'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F'};
  EXPECT_EQ(IpsPatch(image, image), expected);
}

TEST(IpsPatch, OneRecordPerRunInAscendingOrder) {
  std::vector<uint8_t> original(0x20000, 0), edited = original;
  edited[5] = 1;
  edited[6] = 2;
  edited[0x10203] = 9;
  const std::vector<uint8_t> expected = {'P', 'A', 'T', 'C', 'H', 0, 0, 5,   0,   2,  1,
                                         2,   1,   2,   3,   0,   1, 9, 'E', 'O', 'F'};
  EXPECT_EQ(IpsPatch(original, edited), expected);
}

TEST(IpsPatch, LongRunsAreSplitAndApplyBackExactly) {
  std::vector<uint8_t> original(200000, 0), edited = original;
  // The OR with 1 keeps each written byte non-zero, so the whole run of 149990 bytes differs from
  // the original. A two-byte length holds at most 65535, so the run needs at least three records.
  for (size_t i = 10; i < 150000; ++i) edited[i] = static_cast<uint8_t>(i | 1);
  edited.back() = 3;
  EXPECT_EQ(Apply(original, IpsPatch(original, edited)), edited);
}

}  // namespace
}  // namespace kstv
