// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/BpsPatch.h"
#include "game/IpsPatch.h"

namespace kstv {
namespace {

// An independent applier: the records of patch written over image.
std::vector<uint8_t> Apply(std::vector<uint8_t> image, const std::vector<uint8_t>& patch) {
  EXPECT_EQ(std::string(patch.begin(), patch.begin() + 5), "PATCH");
  size_t p = 5;
  // The trailer stands where a record's offset would. Read as an offset it would be 0x454F46, far
  // beyond the images here, so the two cannot be confused.
  while (std::string(patch.begin() + static_cast<long>(p),
                     patch.begin() + static_cast<long>(p) + 3) != "EOF") {
    // Both numbers have the high byte first: 1, 2, 3 is offset 0x10203.
    const size_t offset = patch[p] << 16 | patch[p + 1] << 8 | patch[p + 2];
    const size_t length = patch[p + 3] << 8 | patch[p + 4];
    // In this format a length of 0 marks a run-length record. This applier reads plain records, so
    // the writer must not produce the other kind.
    EXPECT_GT(length, 0u);
    std::copy_n(patch.begin() + static_cast<long>(p) + 5, length,
                image.begin() + static_cast<long>(offset));
    p += 5 + length;
  }
  // p stops at the trailer, and its three bytes must be the last of the patch.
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
  // After the header, 0 0 5 is the offset, 0 2 the length and 2 bytes follow. Then 1 2 3 is offset
  // 0x10203 with length 1 and the byte 9.
  const std::vector<uint8_t> expected = {'P', 'A', 'T', 'C', 'H', 0, 0, 5,   0,   2,  1,
                                         2,   1,   2,   3,   0,   1, 9, 'E', 'O', 'F'};
  EXPECT_EQ(IpsPatch(original, edited), expected);
}

TEST(IpsPatch, LongRunsAreSplitAndApplyBackExactly) {
  std::vector<uint8_t> original(200000, 0), edited = original;
  // i | 1 is odd, so no byte stays 0 and the change is one run of 149990 bytes. A length field
  // holds at most 65535, so it takes at least three records.
  for (size_t i = 10; i < 150000; ++i) edited[i] = static_cast<uint8_t>(i | 1);
  // A change in the very last byte checks a run that is ended by the image and not by an equal
  // byte.
  edited.back() = 3;
  EXPECT_EQ(Apply(original, IpsPatch(original, edited)), edited);
}

TEST(IpsPatch, ApplyReadsWhatOtherToolsWrite) {
  using Bytes = std::vector<uint8_t>;
  const Bytes image(16, 0);
  struct Case {
    const char* Label;
    Bytes Patch;
    Bytes Expected;  // empty: refused
    const char* Says = "";
  };
  const Bytes head = {'P', 'A', 'T', 'C', 'H'}, eof = {'E', 'O', 'F'};
  // The records go before the trailer. What comes in after goes behind it, where a new length of
  // three bytes may stand.
  const auto patch = [&](Bytes records, Bytes after = {}) {
    Bytes out = head;
    out.insert(out.end(), records.begin(), records.end());
    out.insert(out.end(), eof.begin(), eof.end());
    out.insert(out.end(), after.begin(), after.end());
    return out;
  };
  Bytes two = image, run = image;
  two[3] = 0xAA, two[4] = 0xBB;
  std::fill_n(run.begin() + 10, 6, 0x5C);
  // A length of 0 0 is followed by a two-byte count and one value: 0 6 0x5C fills offsets 10 to
  // 15, just to the end of 16 bytes. A count of 7 would reach 17, as would 2 bytes at offset 15. A
  // truncation is accepted when it keeps all 16 bytes.
  const Case cases[] = {
      {"no record", patch({}), image},
      {"a record", patch({0, 0, 3, 0, 2, 0xAA, 0xBB}), two},
      {"a run-length record to the end", patch({0, 0, 10, 0, 0, 0, 6, 0x5C}), run},
      {"a truncation to the image's own length", patch({}, {0, 0, 16}), image},
      {"a record past the end", patch({0, 0, 15, 0, 2, 1, 2}), {}, "offset 0xF of 2 bytes"},
      {"a run past the end", patch({0, 0, 10, 0, 0, 0, 7, 1}), {}, "offset 0xA of 7 bytes"},
      {"cut short in a record", Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 3, 0, 9, 1}, {}, "cut short"},
      {"no trailer", head, {}, "cut short"},
      {"a truncation", patch({}, {0, 0, 8}), {}, "cuts the image to 8"},
      {"bytes after the trailer", patch({}, {1}), {}, "after"},
      {"no header", Bytes{'P', 'A', 'T', 'C', 'X'}, {}, "no IPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    if (!c.Expected.empty()) {
      EXPECT_EQ(ApplyIps(image, c.Patch), c.Expected);
      continue;
    }
    try {
      ApplyIps(image, c.Patch);
      // Records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << "applied";
    } catch (const PatchError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
  }
}

TEST(IpsPatch, WrittenPatchesApplyBack) {
  std::vector<uint8_t> original(70000, 1), edited = original;
  // Changes of single bytes, 97 apart and past offset 65535. Some are no change at all: 15617 is
  // 61 * 256 + 1, so its byte stays 1.
  for (size_t i = 0; i < edited.size(); i += 97) edited[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(ApplyIps(original, IpsPatch(original, edited)), edited);
}

}  // namespace
}  // namespace kstv
