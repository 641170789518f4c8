// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "config/Common.h"
#include "config/Errors.h"

namespace kstv {
namespace {

// Pins the small helpers for hexadecimal text, nibbles and colours, and the checked access to the
// config store. Texts and tables are found there through cell addresses, so the tests place values
// in cells by hand and read them back, up to and past the store's limits.
TEST(HexDigit, DigitsOfBothCasesAndNoValueOtherwise) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  };
  const Case cases[] = {{"0", 0},
                        {"9", 9},
                        {"A", 10},
                        {"F", 15},
                        {"a", 10},
                        {"f", 15},
                        {"G", std::nullopt},
                        {"", std::nullopt},
                        {"10", std::nullopt},
                        {"#", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(HexDigit(c.text), c.value) << "text '" << c.text << "'";
}

TEST(HexToLong, ReadsHexadecimalAndRefusesEightCharacters) {
  EXPECT_EQ(HexToLong("1F"), 31);
  EXPECT_EQ(HexToLong(""), 0);
  EXPECT_EQ(HexToLong("G"), 0);
  // A character that is no digit counts as 0 but keeps its place: 1 * 256 + 0 * 16 + 1 = 257.
  EXPECT_EQ(HexToLong("1G1"), 257);
  EXPECT_EQ(HexToLong("FFFFFFF"), 0xFFFFFFF);
  // The length is what is refused; seven digits are the most accepted.
  EXPECT_THROW(HexToLong("10000000"), std::length_error);
}

TEST(ByteNibble, HighAndLowNibbleAndNoValueForOtherSelectors) {
  EXPECT_EQ(ByteNibble(0xA7, 0), 10);
  EXPECT_EQ(ByteNibble(0xA7, 1), 7);
  EXPECT_EQ(ByteNibble(0xA7, 2), std::nullopt);
}

TEST(CfgString, StopsAtTerminatorOrAtTheEndOfTheStore) {
  ConfigStore store;
  store.CfgData[10] = 'H';
  store.CfgData[11] = 'i';
  store.CfgData[12] = 255;
  store.CfgData[20] = 255;
  store.CfgData[65535] = 'Z';
  EXPECT_EQ(CfgString(store, 10), "Hi");
  EXPECT_EQ(CfgString(store, 20), "");
  // The last cell has no terminator behind it, so the text ends with the store.
  EXPECT_EQ(CfgString(store, 65535), "Z");
  EXPECT_THROW(CfgString(store, -1), PositionError);
}

// The middle byte stays where it is, so applying the swap twice gives the first value back.
TEST(LongToRgb, SwapsTheLowestAndTheThirdByte) {
  EXPECT_EQ(LongToRgb(0x00123456u), 0x00563412u);
  EXPECT_EQ(LongToRgb(0x00800080u), 0x00800080u);
}

TEST(ConfigStore, ChecksCellsAndIdsAndNamesThePlace) {
  ConfigStore store;
  store.CfgIndex[3] = -6;  // a bad binding leads before cell 0
  store.CfgIndex[4] = 100;
  store.CfgData[105] = 7;
  // The table starts at cell 100, and offset 5 leads to cell 105.
  EXPECT_EQ(store.Entry(4, 5, "table 4"), 7);
  EXPECT_EQ(store.Index(9, "table 9"), 0);
  try {
    store.Entry(3, 0, "the type codes (config table 3)");
    FAIL() << "no error";
  } catch (const PositionError& e) {
    // The caller's description must appear in the message, as the address -6 alone wouldn't tell
    // which table is wrong.
    EXPECT_NE(std::string(e.what()).find("the type codes (config table 3)"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(store.Index(256, "id"), PositionError);
  EXPECT_THROW(store.Cell(65536, "cell"), PositionError);
}

}  // namespace
}  // namespace kstv
