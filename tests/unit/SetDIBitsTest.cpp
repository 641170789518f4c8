// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "render/KSTV_Decl.h"

namespace kstv {
namespace {

// Converts small 8-bit bitmaps into 32-bit images and checks both the returned row count and each
// pixel. The source bytes and colours are numbered, so a pixel tells which byte it came from,
// while this fill value marks pixels that were not written. The first test runs a table of cases
// over one image shape, and the second gives an image with fewer pixels than its stated height
// needs.
constexpr uint32_t Untouched = 0x12345678;

// Rows of 4 bytes (index = 10 * stored row + column) into a 3 x 2 image; colour
// entry i is 0x000100 * i, so a pixel shows which byte it came from.
struct Case {
  const char* label;
  int32_t biHeight;
  uint32_t startScan, scanLines;
  // Row 1 shows bytes 4..6 of the bits, so 7 bytes are enough for two rows although each row is
  // stored in 4; with 6 bytes only row 0 is converted.
  size_t bitsSize;
  uint16_t bitCount;
  uint32_t colorUse;
  int rows;                     // returned
  std::vector<int> imageBytes;  // per image pixel: the source byte, or -1 untouched
};

TEST(SetDIBits, ConvertsClampsAndNeverReadsPastTheBits) {
  const std::vector<int> none(6, -1);
  // clang-format off
  const Case cases[] = {
      {"top-down, both rows", -2, 0, 2, 8, 8, DIB_RGB_COLORS, 2, {0, 1, 2, 10, 11, 12}},
      {"more rows asked than the image has", -5, 0, 5, 20, 8, DIB_RGB_COLORS, 2,
       {0, 1, 2, 10, 11, 12}},
      {"bits end inside row 1, after its shown bytes", -2, 0, 2, 7, 8, DIB_RGB_COLORS, 2,
       {0, 1, 2, 10, 11, 12}},
      {"bits end inside row 1's shown bytes", -2, 0, 2, 6, 8, DIB_RGB_COLORS, 1,
       {0, 1, 2, -1, -1, -1}},
      {"start at row 1: the second bits row falls off", -2, 1, 2, 8, 8, DIB_RGB_COLORS, 1,
       {-1, -1, -1, 0, 1, 2}},
      {"bottom-up: stored row 0 is the bottom row", 2, 0, 2, 8, 8, DIB_RGB_COLORS, 2,
       {10, 11, 12, 0, 1, 2}},
      {"no rows asked", -2, 0, 0, 8, 8, DIB_RGB_COLORS, 0, none},
      {"no bits", -2, 0, 2, 0, 8, DIB_RGB_COLORS, 0, none},
      {"palette-relative colours are not ours", -2, 0, 2, 8, 8, 1, 0, none},
      {"only 8-bit rows", -2, 0, 2, 8, 4, DIB_RGB_COLORS, 0, none},
  };
  // clang-format on
  for (const Case& c : cases) {
    BitmapInfo info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = c.biHeight;
    info.bmiHeader.biBitCount = c.bitCount;
    for (uint32_t i = 0; i < 256; ++i) info.bmiColors[i] = 0x000100 * i;
    // The storage stays 40 bytes long while the span passed on ends at bitsSize, so a read past
    // the span would give a numbered colour instead of an untouched pixel.
    std::vector<uint8_t> storage(40);
    for (size_t i = 0; i < storage.size(); ++i)
      storage[i] = static_cast<uint8_t>(10 * (i / 4) + i % 4);
    std::vector<uint32_t> image(6, Untouched);

    const int rows =
        SetDIBits({}, {image, 3, 2}, c.startScan, c.scanLines,
                  std::span<const uint8_t>(storage).first(c.bitsSize), info, c.colorUse);
    EXPECT_EQ(rows, c.rows) << c.label;
    for (size_t p = 0; p < image.size(); ++p) {
      const int b = c.imageBytes[p];
      // Converted pixels carry a top byte of 0xFF: source byte 12 becomes 0xFF000C00, which cannot
      // equal Untouched.
      EXPECT_EQ(image[p], b < 0 ? Untouched : 0xFF000000u | (0x000100u * b))
          << c.label << ", pixel " << p;
    }
  }
}

TEST(SetDIBits, ImageShorterThanItsHeightClaimsIsNotOverrun) {
  BitmapInfo info{};
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = -3;
  info.bmiHeader.biBitCount = 8;
  // Three full rows of 4 bytes, so the image and not the bits sets the limit of 2 rows.
  const std::vector<uint8_t> bits(12, 1);
  std::vector<uint32_t> image(7, Untouched);  // 2 rows of 3 and one stray pixel
  EXPECT_EQ(SetDIBits({}, {std::span(image).first(7), 3, 3}, 0, 3, bits, info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(image[6], Untouched);
}

}  // namespace
}  // namespace kstv
