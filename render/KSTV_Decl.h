// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our stand-in for the platform's bitmap declarations: the 256-colour bitmap
// description (header and colour table, as the surfaces store them) and
// SetDIBits, which turns rows of colour indexes into a picture's 32-bit image.
#include <bit>
#include <cstdint>
#include <span>

namespace kstv {

static_assert(std::endian::native == std::endian::little,
              "bitmap records are stored little-endian");

// The 40-byte bitmap header.
struct BitmapInfoHeader {
  uint32_t biSize;
  int32_t biWidth;   // row length in pixels (bytes, at 8 bits per pixel)
  int32_t biHeight;  // negative: rows stored top row first
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// Header and 256 colour-table entries. Each entry is 4 bytes blue, green, red, 0;
// read as a little-endian word it is red * 65536 + green * 256 + blue.
struct BitmapInfo {
  BitmapInfoHeader bmiHeader;
  uint32_t bmiColors[256];
};
static_assert(sizeof(BitmapInfo) == 40 + 256 * 4);

// A picture's device context. Our SetDIBits needs nothing from it (only
// palette-relative colour use would), so it is a tag that pictures hand out.
struct DeviceContext {};

// A picture's persistent image: Width * Height pixels of 0xFFRRGGBB, top row first.
struct ImageBitmap {
  std::span<uint32_t> Bits;
  int Width = 0;
  int Height = 0;
};

constexpr uint32_t DIB_RGB_COLORS = 0;

// Converts scanLines rows of 8-bit colour indexes, starting at row startScan,
// through info's colour table into bitmap (pixel = 0xFF000000 | entry). Rows in
// bits are info.biWidth bytes long (no padding); each contributes its first
// bitmap.Width pixels. Top row first when biHeight < 0, bottom row first when
// it is positive. Rows are clamped to the bitmap and to the bytes given (a row
// is copied only when its shown bytes are all there). Returns the number of
// rows copied; 0 for anything but uncompressed 8-bit rows with DIB_RGB_COLORS.
int SetDIBits(DeviceContext dc, ImageBitmap bitmap, uint32_t startScan, uint32_t scanLines,
              std::span<const uint8_t> bits, const BitmapInfo& info, uint32_t colorUse);

}  // namespace kstv
