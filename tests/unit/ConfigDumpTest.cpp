// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>

#include "config/ConfigDump.h"
#include "config/Errors.h"

namespace kstv {
namespace {

// Checks the two forms a config store is dumped in: pages of text lines for the screen and a
// compact binary file. Most tests have StoreWith put cells at consecutive addresses from a chosen
// start, leaving the rest zero, and compare the output exactly. The page view covers the whole
// store, whereas the file stops at the store's own counts.
ConfigStore StoreWith(int64_t first, std::initializer_list<int32_t> cells) {
  ConfigStore store;
  for (int32_t cell : cells) store.CfgData[static_cast<size_t>(first++)] = cell;
  return store;
}

TEST(DumpPageLines, HexViewOfPageZero) {
  const ConfigStore store = StoreWith(0, {1, 0, 63, 16, 0, 0, 0, -1});
  const auto lines = DumpPageLines(store, 0, DumpModeHex);
  // A title, an empty line and 16 rows of 8 cells, so a page is 128 cells.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:0");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "$0: $1 $0 $3F $10 $0 $0 $0 $FFFFFFFF   /");
  EXPECT_EQ(lines[3], "$8: $0 $0 $0 $0 $0 $0 $0 $0   /");
  EXPECT_EQ(lines[17], "$78: $0 $0 $0 $0 $0 $0 $0 $0   /");
}

TEST(DumpPageLines, LastPageCoversTheLastCells) {
  // Page 1FF starts at 511 * 128 = FF80, and its last row, 120 cells on, starts at FFF8, where
  // these eight cells end the store.
  ConfigStore store = StoreWith(0xFFF8, {0xABCDEF, 0, 0, 0, 0, 0, 0, 0x7FFFFFFF});
  const auto lines = DumpPageLines(store, DumpLastPage, DumpModeHex);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:1FF");
  EXPECT_EQ(lines[2].substr(0, 9), "$FF80: $0");
  EXPECT_EQ(lines[17], "$FFF8: $ABCDEF $0 $0 $0 $0 $0 $0 $7FFFFFFF   /");
}

TEST(DumpPageLines, TextViewShowsCharactersStringEndsAndSkipsLargeValues) {
  // Page 1 starts at cell 128. The codes 72 and 105 show as "H" and "i", 255 as the string end,
  // while 0 and 254 are put out as raw bytes.
  const ConfigStore store = StoreWith(128, {72, 105, 255, 0x1234, -1, 300, 0, 254});
  const auto lines = DumpPageLines(store, 1, DumpModeText);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:1");
  // -1 is the byte 255; 0x1234 and 300 print nothing at all.
  EXPECT_EQ(lines[2], std::string("$80: H i [E] \xFF ") + '\0' + " \xFE " + "  /");
}

TEST(DumpPageLines, RefusesPagesOutsideTheStore) {
  const ConfigStore store;
  for (int page : {-1, DumpLastPage + 1})
    EXPECT_THROW(DumpPageLines(store, page, DumpModeHex), PositionError) << "page " << page;
}

TEST(DumpFileBytes, WritesCountsIndexAndCellsLittleEndian) {
  ConfigStore store = StoreWith(0, {0x11223344, -2, 7});
  // Both counts name the last entry written, not how many: 2 writes index entries 0 to 2, and a
  // length of 2 writes cells 0 to 2.
  store.CfgLabelCount = 2;
  store.CfgLength = 2;
  store.CfgIndex = {};
  store.CfgIndex[0] = 0x0102;
  store.CfgIndex[1] = -1;
  store.CfgIndex[2] = 5;
  store.CfgIndex[3] = 99;  // beyond N: not written
  const std::vector<uint8_t> want = {
      2,                                                                       // N
      0x02, 0x01, 0xFF, 0xFF, 0x05, 0x00,                                      // CfgIndex 0..N
      0x02, 0x00,                                                              // L
      0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00,  // cells 0..L
  };
  EXPECT_EQ(DumpFileBytes(store), want);
}

// One byte for N, 2(N + 1) for the index, two for L and 4(L + 1) for the cells. With N = 17 and L
// = 1000 that is 1 + 36 + 2 + 4004 = 4043.
TEST(DumpFileBytes, LengthIsNinePlusTwoNPlusFourL) {
  struct Case {
    int labels, length;
    size_t bytes;
  };
  const Case cases[] = {{17, 1000, 4043}, {0, 0, 9}, {255, 32767, 9 + 510 + 131068}};
  for (const Case& c : cases) {
    ConfigStore store;
    store.CfgLabelCount = static_cast<uint8_t>(c.labels);
    store.CfgLength = static_cast<int16_t>(c.length);
    EXPECT_EQ(DumpFileBytes(store).size(), c.bytes) << "N " << c.labels << ", L " << c.length;
  }
}

}  // namespace
}  // namespace kstv
