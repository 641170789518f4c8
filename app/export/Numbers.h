// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the command line and of the events lines, each parsed into
// its range before it is converted: a value outside is a UsageError that names
// the value, its range and where it stood.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace kstv::exporttool {

// The most palette ticks one --ticks or one tick line asks for: over four
// hours of the editor's animation.
constexpr int64_t MaxTicks = 1000000;
// The most palette ticks of one run, --ticks and every tick line together
// (about 20 seconds of work).
constexpr int64_t MaxRunTicks = 10000000;
// Pointer coordinates in picture pixels: far beyond every picture, as a drag
// that leaves the window gives them.
constexpr double MinCoordinate = -32768, MaxCoordinate = 32767;
constexpr int64_t MaxInt = std::numeric_limits<int32_t>::max();

// A command line number: decimal, or hexadecimal with a 0x prefix, in 0..max.
// what names it in the message ("--ticks", "the dump page").
int64_t ParseNumber(std::string_view text, std::string_view what, int64_t max);

// What one number of an events line may be.
struct NumberRange {
  std::string_view What;  // "the tick count", "X"
  bool Whole;
  double Min, Max;
  std::span<const int> Only;  // when not empty: these values only
};

// word as a decimal number (a fraction or an exponent allowed: 1.5, 1e3)
// within range; the message of a UsageError starts with where.
double ParseEventNumber(std::string_view word, const NumberRange& range, std::string_view where);

}  // namespace kstv::exporttool
