// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PaintCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/KVR_Render.h"

namespace kstv {

namespace {

// The mask drops the top byte: 0xFF102030 prints as 0x102030.
std::string HexColour(uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

}  // namespace

bool PaintChecksAsked(const char* value) { return value && std::string_view(value) == "1"; }

bool PaintChecks() {
  // Initialised at the first call, so setting the variable later has no effect.
  static const bool on = PaintChecksAsked(std::getenv("KSTV_CHECK_PAINT"));
  return on;
}

std::optional<PixelMismatch> FirstMismatch(std::span<const uint32_t> got,
                                           std::span<const uint32_t> want, int width) {
  // A width below 1 counts as 1, so the divisions below cannot be by zero.
  const size_t w = static_cast<size_t>(std::max(width, 1));
  const size_t common = std::min(got.size(), want.size());
  for (size_t i = 0; i < common; ++i)
    if (((got[i] ^ want[i]) & 0xFFFFFF) != 0)
      return PixelMismatch{static_cast<int>(i % w), static_cast<int>(i / w), got[i] & 0xFFFFFF,
                           want[i] & 0xFFFFFF};
  if (got.size() == want.size()) return std::nullopt;
  const bool gotShort = got.size() < want.size();
  // The shorter image has no pixel here, so its side is reported as 0. With 5 pixels got, 8 wanted
  // and width 4, the result is (1, 1) with Got 0.
  return PixelMismatch{static_cast<int>(common % w), static_cast<int>(common / w),
                       gotShort ? 0 : got[common] & 0xFFFFFF,
                       gotShort ? want[common] & 0xFFFFFF : 0};
}

std::string MismatchMessage(std::string_view picture, std::string_view what, std::string_view full,
                            const PixelMismatch& m) {
  return "paint check: " + std::string(picture) + " after " + std::string(what) + ": pixel (" +
         std::to_string(m.X) + ", " + std::to_string(m.Y) + ") is " + HexColour(m.Got) + ", " +
         std::string(full) + " gives " + HexColour(m.Want);
}

void AbortOnMismatch(std::string_view picture, std::string_view what, std::string_view full,
                     const std::optional<PixelMismatch>& mismatch) {
  if (!mismatch) return;
  std::fprintf(stderr, "%s\n", MismatchMessage(picture, what, full, *mismatch).c_str());
  // abort need not flush streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void CheckBlit(Picture& picture, const Surface& surface, int rows) {
  const ImageBitmap image = picture.PersistentImage();
  const size_t count = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(image.Width);
  // A negative width makes count meaningless, but the width test returns before count is used.
  // When the rows do not fit the image, nothing is compared.
  if (rows <= 0 || image.Width <= 0 || count > image.Bits.size()) return;
  std::vector<uint32_t> whole(count);
  // full borrows this buffer and is exactly rows high, so the conversion writes here and leaves
  // the picture's image alone. Pixels SetDIBits skips stay 0 and are compared as such.
  const ImageBitmap full{whole, image.Width, rows};
  SetDIBits(picture.Dc(), full, 0, static_cast<uint32_t>(rows), surface.Pixels, surface.Info,
            DIB_RGB_COLORS);
  AbortOnMismatch(picture.Name(), "a blit", "a full conversion",
                  FirstMismatch(image.Bits.first(count), whole, image.Width));
}

}  // namespace kstv
