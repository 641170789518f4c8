// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "config/Errors.h"
#include "game/GameImage.h"

namespace kstv {
namespace {

TEST(GameImage, PositionsAreOneBasedAndCheckedAtBothEnds) {
  std::vector<uint8_t> bytes(GameImage::Size, 0);
  // Offset 16 is position 17, because positions count from 1. PosOfOffset makes the same step.
  bytes[16] = 0xAB;  // file offset 16
  bytes[GameImage::Size - 1] = 0xCD;
  GameImage rom(std::move(bytes));
  EXPECT_EQ(rom.At(17, "first data byte"), 0xAB);
  EXPECT_EQ(rom.At(PosOfOffset(16), "first data byte"), 0xAB);
  EXPECT_EQ(rom.At(GameImage::Size, "last byte"), 0xCD);
  // Position 0 lies before the first byte, and Size is itself the last valid position.
  EXPECT_THROW(rom.At(0, "position 0"), PositionError);
  EXPECT_THROW(rom.At(GameImage::Size + 1, "past the end"), PositionError);
  EXPECT_THROW(rom.Set(-5, 1, "negative"), PositionError);
  // The range takes in both ends: Size - 15 through Size is 16 bytes. Starting one later would
  // need position Size + 1.
  EXPECT_EQ(rom.Range(GameImage::Size - 15, 16, "last pattern").size(), 16u);
  EXPECT_THROW(rom.Range(GameImage::Size - 14, 16, "pattern past the end"), PositionError);
}

TEST(GameImage, ErrorNamesPositionAndTable) {
  GameImage rom;
  try {
    rom.At(600000, "the block attribute table (level table 4)");
    // Without this, a call that throws nothing would pass unnoticed.
    FAIL() << "no error";
  } catch (const PositionError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("600000"), std::string::npos) << message;
    EXPECT_NE(message.find("block attribute table"), std::string::npos) << message;
  }
}

TEST(GameImage, StartsBlankAndSetChangesOneByte) {
  GameImage rom;
  // A default image reads 32, not 0, at its first byte.
  EXPECT_EQ(rom.At(1, "first"), 32);
  rom.Set(100, 7, "byte 100");
  EXPECT_EQ(rom.At(100, "byte 100"), 7);
  // The neighbour keeps its fill value, so Set touched one position.
  EXPECT_EQ(rom.At(99, "byte 99"), 32);
  EXPECT_EQ(rom.Bytes().size(), static_cast<size_t>(GameImage::Size));
}

}  // namespace
}  // namespace kstv
