// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paint checks: with KSTV_CHECK_PAINT=1 in the environment at start, every
// blit that converts or recolours only part of a picture, and every repaint of
// a part of one, is compared with a full conversion and a full paint of the
// same picture; the first difference ends the process with the picture's name
// and the pixel. For the tests and the test runs: a fault of the incremental
// paths shows where it happens, not many events later on the screen.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kstv {

class Picture;
struct Surface;

// Whether the checks are on: KSTV_CHECK_PAINT is "1", read once per process.
bool PaintChecks();
// The same for a value of KSTV_CHECK_PAINT (nullptr: unset).
bool PaintChecksAsked(const char* value);

// A pixel where an incremental result differs from the full one.
struct PixelMismatch {
  int X = 0, Y = 0;
  uint32_t Got = 0, Want = 0;  // 0xRRGGBB
};

// The first pixel, row by row, whose colour (the low 24 bits) differs between
// two images of `width` pixels a row; none when they agree. Images of
// different sizes differ at their first pixel past the shorter one.
std::optional<PixelMismatch> FirstMismatch(std::span<const uint32_t> got,
                                           std::span<const uint32_t> want, int width);

// "paint check: TSATable.tsapic after a blit: pixel (3, 4) is 0x102030, a full
// conversion gives 0x405060".
std::string MismatchMessage(std::string_view picture, std::string_view what, std::string_view full,
                            const PixelMismatch& mismatch);

// Prints MismatchMessage to standard error and aborts when there is a mismatch.
void AbortOnMismatch(std::string_view picture, std::string_view what, std::string_view full,
                     const std::optional<PixelMismatch>& mismatch);

// The rows SurfBlit copied of surface into picture's image against the same
// rows converted whole; aborts at the first difference. (Run by SurfBlit when
// the checks are on.)
void CheckBlit(Picture& picture, const Surface& surface, int rows);

}  // namespace kstv
