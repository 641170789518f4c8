// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/KSTV_Decl.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "render/RowConverter.h"

namespace kstv {

namespace {

// Bitmap row that stored row `stored` lands on, or -1 when it lies outside.
int64_t TargetRow(const BitmapInfoHeader& header, int64_t stored, int bitmapHeight) {
  const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
  if (stored >= rows) return -1;
  const int64_t row = header.biHeight < 0 ? stored : rows - 1 - stored;
  return row < bitmapHeight ? row : -1;
}

}  // namespace

int SetDIBits(DeviceContext, ImageBitmap bitmap, uint32_t startScan, uint32_t scanLines,
              std::span<const uint8_t> bits, const BitmapInfo& info, uint32_t colorUse) {
  const BitmapInfoHeader& header = info.bmiHeader;
  if (colorUse != DIB_RGB_COLORS || header.biBitCount != 8 || header.biCompression != 0 ||
      header.biWidth <= 0 || bitmap.Width <= 0 || bitmap.Height <= 0)
    return 0;
  // Never write past the image, whatever Height claims.
  const int height = static_cast<int>(
      std::min<int64_t>(bitmap.Height, static_cast<int64_t>(bitmap.Bits.size()) / bitmap.Width));

  const RowConverter convert(info.bmiColors);
  // Rows go to the converter in batches: a call per row costs the vector
  // loops their set-up each time.
  std::array<RowConverter::Row, 64> batch;
  size_t batched = 0;

  const int64_t stride = header.biWidth;
  const int shown = static_cast<int>(std::min<int64_t>(bitmap.Width, stride));
  int copied = 0;
  for (int64_t line = 0; line < scanLines; ++line) {
    const int64_t first = line * stride;
    if (first + shown > static_cast<int64_t>(bits.size())) break;  // the bits end here
    const int64_t row = TargetRow(header, startScan + line, height);
    if (row < 0) continue;
    batch[batched++] = {
        bits.subspan(static_cast<size_t>(first), static_cast<size_t>(shown)),
        bitmap.Bits.subspan(static_cast<size_t>(row * bitmap.Width), static_cast<size_t>(shown))};
    if (batched == batch.size()) {
      convert.ConvertRows(batch);
      batched = 0;
    }
    ++copied;
  }
  convert.ConvertRows(std::span(batch).first(batched));
  return copied;
}

}  // namespace kstv
