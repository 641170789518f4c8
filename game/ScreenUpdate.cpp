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
SectionGraphics ReadSectionGraphics(const Program& program) {
  const GameImage& rom = program.RomImage;
  const GameLevel level = LevelOf(program);
  SectionGraphics out;
  out.Section = FindSection(level, program.CurScreen);
  out.GraphicsSet = level.Byte(LevelEntry::SectionGraphics, 2 * out.Section, [&] {
    return "the graphics set of section " + std::to_string(out.Section) +
           " (section graphics table, level table entry 9)";
  });
  const int g = out.GraphicsSet;

  const RomPos pairs = EntryAt(program.Cfg, SpritePageTable, 0, [] {
    return std::string("the position of the sprite page pairs (config ID 10)");
  });
  const auto pairText = [g] {
    return "the sprite page pair of graphics set " + std::to_string(g) +
           " (table at config ID 10, entry 0)";
  };
  const uint8_t c0 = ByteAt(rom, pairs + 2 * g, pairText);
  const uint8_t c1 = ByteAt(rom, pairs + 2 * g + 1, pairText);
  const int cur = program.Level.CurLevel;
  const FileOffset page0 = EntryAt(program.Cfg, cur, 2, [cur] {
    return "the pattern page 0 offset (entry 2 of the level " + std::to_string(cur) +
           " table, config ID " + std::to_string(cur) + ")";
  });
  for (int n = 0; n < 64; ++n) {
    out.SprTiles[n] = page0 + PageSize * c0 + PatternSize * n;
    out.SprTiles[64 + n] = page0 + PageSize * c1 + PatternSize * n;
  }

  // Entries 72..79 take set g's palettes, 80..87 the bytes that follow (set g + 1);
  // byte 0 is colour 0 of a palette, shown purple, and is not read.
  const auto colours =
      level.Run(LevelEntry::SectionSpritePalettes, SetPaletteBytes * g + 1, 15, [g] {
        return "the sprite palettes of graphics set " + std::to_string(g) +
               " (level table entry 27)";
      });
  for (int i = 0; i < SectionEntries; ++i)
    out.Colours[i] = i % 4 == 0 ? Purple : program.Colours.NesColor[colours[i - 1]];
  return out;
}

void ApplySectionGraphics(Program& program, const SectionGraphics& graphics) {
  program.CurSection = graphics.Section;
  for (int n = 0; n < 128; ++n) program.Level.SprTileAddr[128 + n] = graphics.SprTiles[n];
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
