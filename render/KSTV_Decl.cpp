#include "render/KSTV_Decl.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kstv {

namespace {

// Bitmap row that stored row `stored` lands on, or -1 when it lies outside.
int64_t TargetRow(const BitmapInfoHeader& header, int64_t stored, int bitmapHeight) {
  const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
  if (stored >= rows) return -1;
  const int64_t row = header.biHeight < 0 ? stored : rows - 1 - stored;
  return row < bitmapHeight ? row : -1;
}

void ConvertRow(const uint8_t* source, uint32_t* target, int count,
                const std::array<uint32_t, 256>& colours) {
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    target[x] = colours[source[x]];
    target[x + 1] = colours[source[x + 1]];
    target[x + 2] = colours[source[x + 2]];
    target[x + 3] = colours[source[x + 3]];
  }
  for (; x < count; ++x) target[x] = colours[source[x]];
}

}  // namespace

int SetDIBits(DeviceContext, ImageBitmap bitmap, uint32_t startScan, uint32_t scanLines,
              std::span<const uint8_t> bits, const BitmapInfo& info, uint32_t colorUse) {
  const BitmapInfoHeader& header = info.bmiHeader;
  if (colorUse != DIB_RGB_COLORS || header.biBitCount != 8 || header.biCompression != 0 ||
      header.biWidth <= 0 || bitmap.Width <= 0 || bitmap.Height <= 0)
    return 0;
  // Never write past the image, whatever Height claims.
  const int height = static_cast<int>(std::min<int64_t>(
      bitmap.Height, static_cast<int64_t>(bitmap.Bits.size()) / bitmap.Width));

  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | info.bmiColors[i];

  const int64_t stride = header.biWidth;
  const int shown = static_cast<int>(std::min<int64_t>(bitmap.Width, stride));
  int copied = 0;
  for (int64_t line = 0; line < scanLines; ++line) {
    const int64_t first = line * stride;
    if (first + shown > static_cast<int64_t>(bits.size())) break;  // the bits end here
    const int64_t row = TargetRow(header, startScan + line, height);
    if (row < 0) continue;
    ConvertRow(bits.data() + first, bitmap.Bits.data() + row * bitmap.Width, shown, colours);
    ++copied;
  }
  return copied;
}

}  // namespace kstv
