// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"

namespace kstv::exporttool {

namespace {

// Turns number text into checked values and every refusal into a UsageError that quotes the text.
// ParseNumber leaves the reading of integers to Parses, which keeps overflow apart from bad syntax
// so that the messages can differ. ParseEventNumber reads doubles itself and checks in a fixed
// order: syntax, finiteness, wholeness, then range. Nothing is kept between calls.
std::string Range(int64_t min, int64_t max) {
  return std::to_string(min) + ".." + std::to_string(max);
}

std::string Listed(std::span<const int> values) {
  std::string list;
  for (const int v : values) list += (list.empty() ? "" : ", ") + std::to_string(v);
  return list;
}

// True also for a number beyond 64 bits, with error set and value left as it was, so callers must
// look at error first. A bare "0x" stays decimal and fails at the x.
bool Parses(std::string_view text, uint64_t& value, std::errc& error) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  error = ec;
  return !text.empty() && end == text.data() + text.size() &&
         (ec == std::errc() || ec == std::errc::result_out_of_range);
}

}  // namespace

int64_t ParseNumber(std::string_view text, std::string_view what, int64_t max) {
  const std::string named = std::string(what) + " " + Quoted(text);
  uint64_t value = 0;
  std::errc error{};
  // Parses takes no sign, so the minus is cut off here: "-5" is called negative, while "-abc"
  // falls through to "not a number".
  if (!text.empty() && text[0] == '-' && Parses(text.substr(1), value, error))
    throw UsageError(named + " is negative" + (max < MaxInt ? "; it is " + Range(0, max) : ""));
  if (!Parses(text, value, error))
    throw UsageError(named + " is not a number (decimal, or hexadecimal with 0x)");
  // After an overflow value is still 0 and would pass the comparison; error must be tested as
  // well.
  if (error != std::errc() || value > static_cast<uint64_t>(max))
    throw UsageError(named + " is outside " + Range(0, max));
  return static_cast<int64_t>(value);
}

double ParseEventNumber(std::string_view word, const NumberRange& range, std::string_view where) {
  const std::string named = std::string(where) + std::string(range.What) + " " + Quoted(word);
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool read = !word.empty() && end == word.data() + word.size();
  if (!read || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(value))
    throw UsageError(named + " is not " + (range.Whole ? "a whole number" : "a number"));
  // from_chars reads "inf" without an error. "1e999" does report one, so it skips this message and
  // ends as outside the range.
  if (ec == std::errc() && !std::isfinite(value))
    throw UsageError(named + " is not a finite number");
  // The value decides, not the spelling: "1e3" is whole, "1.5" is not.
  if (range.Whole && ec == std::errc() && value != std::floor(value))
    throw UsageError(named + " is not a whole number");
  const bool inside = ec == std::errc() && value >= range.Min && value <= range.Max;
  if (!range.Only.empty()) {
    for (const int allowed : range.Only)
      if (inside && value == allowed) return value;
    throw UsageError(named + " is not one of " + Listed(range.Only));
  }
  if (!inside)
    throw UsageError(named + " is outside " +
                     Range(static_cast<int64_t>(range.Min), static_cast<int64_t>(range.Max)));
  return value;
}

}  // namespace kstv::exporttool
