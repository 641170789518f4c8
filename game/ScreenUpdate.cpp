// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ScreenUpdate.h"

#include <string>

#include "config/Common.h"
#include "game/DescribedRead.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr int SpritePageTable = 10;  // config ID of the sprite page pairs' position
constexpr int64_t PageSize = 1024;
constexpr int64_t PatternSize = 16;
constexpr int SetPaletteBytes = 8;

}  // namespace

int FindSection(const GameLevel& level, int screen) {
  int count = 0;
  for (int k = 0; k < SectionCount; ++k) {
    const int screens = *ByteNibble(level.Byte(LevelEntry::Sections, k), 1) + 1;
    if (screen >= count && screen < count + screens) return k;
    count += screens;
  }
  return NoSection;
}

// The messages name the section, set and level, and are made only when a read
// fails: the screen update runs at every scroll.
SectionGraphics ReadSectionGraphics(const GameLevel& level, const ColourTables& colours,
                                    int screen) {
  const GameImage& rom = level.Rom();
  SectionGraphics out;
  out.Section = FindSection(level, screen);
  const RomPos setAt = level.Position(LevelEntry::SectionGraphics, 2 * out.Section);
  out.GraphicsSet = level.Byte(LevelEntry::SectionGraphics, 2 * out.Section, [&] {
    return "the graphics set of section " + std::to_string(out.Section);
  });
  const int g = out.GraphicsSet;
  // "graphics set 3 (the byte at offset 0x1B2)": the set read from the image.
  const auto ofSet = [&](const char* what) {
    return std::string(what) + " of graphics set " + std::to_string(g) + " (" +
           ImageByteText(rom, setAt) + ")";
  };

  const RomPos pairs = EntryAt(level.Cfg(), SpritePageTable, 0, [] {
    return std::string("the position of the sprite page pairs (config ID 10)");
  });
  for (int n = 0; n < 2; ++n) {
    const RomPos at = pairs + 2 * g + n;
    if (!GameImage::Inside(at, 1)) {
      const LevelSources& s = level.Tables().Sources;
      const std::string table =
          s.Known ? "\"" + s.ConfigFile + "\": " + s.PagePairs : "config ID 10";
      FailOutside(rom, table + ", entry 0 gives position " + std::to_string(pairs), pairs, at, 1,
                  ofSet("the sprite page pair"));
    }
    out.Pages[n] = {at, rom.At(at, {})};
  }
  const int cur = level.Tables().CurLevel;
  const FileOffset page0 = EntryAt(level.Cfg(), cur, 2, [cur] {
    return "the pattern page 0 offset (entry 2 of the level " + std::to_string(cur) +
           " table, config ID " + std::to_string(cur) + ")";
  });
  for (int n = 0; n < 64; ++n) {
    out.SprTiles[n] = page0 + PageSize * out.Pages[0].Value + PatternSize * n;
    out.SprTiles[64 + n] = page0 + PageSize * out.Pages[1].Value + PatternSize * n;
  }

  // Entries 72..79 take set g's palettes, 80..87 the bytes that follow (set g + 1);
  // byte 0 is colour 0 of a palette, shown purple, and is not read.
  const auto bytes = level.Run(LevelEntry::SectionSpritePalettes, SetPaletteBytes * g + 1, 15,
                               [&] { return ofSet("the sprite palettes"); });
  for (int i = 0; i < SectionEntries; ++i)
    out.Colours[i] = i % 4 == 0 ? Purple : colours.NesColor[bytes[i - 1]];
  return out;
}

SectionGraphics ReadSectionGraphics(const Program& program) {
  return ReadSectionGraphics(LevelOf(program), program.Colours, program.CurScreen);
}

void ApplySectionTiles(LevelTables& tables, const SectionGraphics& graphics) {
  for (int n = 0; n < 128; ++n) tables.SprTileAddr[128 + n] = graphics.SprTiles[n];
  tables.Sources.SpritePages = graphics.Pages;
}

void ApplySectionGraphics(Program& program, const SectionGraphics& graphics) {
  program.CurSection = graphics.Section;
  ApplySectionTiles(program.Level, graphics);
  for (const SurfaceRow& row : SurfaceTable) {
    if (!row.SectionColours) continue;
    for (int i = 0; i < SectionEntries; ++i)
      (program.*row.Member).SetColour(FirstSectionEntry + i, graphics.Colours[i]);
  }
}

void UpdateScreenSection(Program& program) {
  ApplySectionGraphics(program, ReadSectionGraphics(program));
}

}  // namespace kstv
