// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LevelSources.h"

#include <cstdio>

#include "config/Errors.h"

namespace kstv {

// Words the places that error messages point to, and throws the PositionError for a read outside
// the image. Positions count from 1 and file offsets from 0, so a position goes through
// OffsetOfPos before it is shown as an offset. FailOutside joins the caller's cause with the
// positions, the image's range and the purpose of the read.
std::string OffsetHex(RomPos pos) { return SignedHex(OffsetOfPos(pos)); }

std::string OffsetText(RomPos pos) { return "offset " + OffsetHex(pos); }

std::string ImageByteText(const GameImage& rom, RomPos pos) {
  return "the byte at " + OffsetText(pos) + " of \"" + rom.Name() + "\"";
}

std::string ImageLead(const GameImage& rom) { return "\"" + rom.File() + "\": "; }

std::string SignedHex(int64_t value) {
  char text[32];
  // Negated as unsigned, since the lowest int64_t has no positive counterpart; -18 gives "-0x12".
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  std::snprintf(text, sizeof text, "%s0x%llX", value < 0 ? "-" : "", magnitude);
  return text;
}

std::string EntryLead(const LevelSources& sources, int level, int k) {
  const std::string entry = "entry " + std::to_string(k);
  const std::string levelText = "level " + std::to_string(level);
  // Without a config file there is no table name to quote, so the numbers stand alone.
  if (!sources.Known) return levelText + ", " + entry;
  return "\"" + sources.ConfigFile + "\": " + levelText + " (" +
         sources.Tables[static_cast<size_t>(level)] + "), " + entry;
}

std::string EntryName(const LevelSources& sources, int level, int k) {
  std::string name = "entry " + std::to_string(k) + " of level " + std::to_string(level);
  if (sources.Known) name += " in \"" + sources.ConfigFile + "\"";
  return name;
}

void FailOutside(const GameImage& rom, std::string_view cause, RomPos given, RomPos first,
                 int64_t count, std::string_view what) {
  std::string message(cause);
  // The range's end is included: first 524300 with count 8 reads "524300..524307".
  if (count > 1)
    message += ", and positions " + std::to_string(first) + ".." +
               std::to_string(first + count - 1) + " are";
  else if (first != given)
    message += ", and position " + std::to_string(first) + " is";
  else
    message += ",";
  message += " outside \"" + rom.Name() + "\" (1.." + std::to_string(GameImage::Size) + "), for " +
             std::string(what);
  throw PositionError(message);
}

}  // namespace kstv
