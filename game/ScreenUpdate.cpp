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
constexpr int FirstSectionEntry = 72;
constexpr int SetPaletteBytes = 8;

}  // namespace

int FindSection(const GameImage& rom, RomPos sectionTable, int screen) {
  int count = 0;
  for (int k = 0; k < SectionCount; ++k) {
    const uint8_t byte = rom.At(sectionTable + k, "the section table (level table entry 8)");
    const int screens = *ByteNibble(byte, 1) + 1;
    if (screen >= count && screen < count + screens) return k;
    count += screens;
  }
  return NoSection;
}

// The messages name the section, set and level, and are made only when a read
// fails: the screen update runs at every scroll.
SectionGraphics ReadSectionGraphics(const Program& program) {
  const GameImage& rom = program.RomImage;
  SectionGraphics out;
  out.Section = FindSection(rom, program.E(8), program.CurScreen);
  out.GraphicsSet = ByteAt(rom, program.E(9) + 2 * out.Section, [&] {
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
  const int level = program.Level.CurLevel;
  const FileOffset page0 = EntryAt(program.Cfg, level, 2, [level] {
    return "the pattern page 0 offset (entry 2 of the level " + std::to_string(level) +
           " table, config ID " + std::to_string(level) + ")";
  });
  for (int n = 0; n < 64; ++n) {
    out.SprTiles[n] = page0 + PageSize * c0 + PatternSize * n;
    out.SprTiles[64 + n] = page0 + PageSize * c1 + PatternSize * n;
  }

  // Entries 72..79 take set g's palettes, 80..87 the bytes that follow (set g + 1);
  // byte 0 is colour 0 of a palette, shown purple, and is not read.
  const auto colours = RunAt(rom, program.E(27) + SetPaletteBytes * g + 1, 15, [g] {
    return "the sprite palettes of graphics set " + std::to_string(g) + " (level table entry 27)";
  });
  for (int i = 0; i < 16; ++i)
    out.Colours[i] = i % 4 == 0 ? Purple : program.Colours.NesColor[colours[i - 1]];
  return out;
}

void ApplySectionGraphics(Program& program, const SectionGraphics& graphics) {
  program.CurSection = graphics.Section;
  for (int n = 0; n < 128; ++n) program.Level.SprTileAddr[128 + n] = graphics.SprTiles[n];
  for (Surface* s : {&program.SurfEnemScreen, &program.SurfEnemPal, &program.SurfEnemTile})
    for (int i = 0; i < 16; ++i) s->SetColour(FirstSectionEntry + i, graphics.Colours[i]);
}

void UpdateScreenSection(Program& program) {
  ApplySectionGraphics(program, ReadSectionGraphics(program));
}

}  // namespace kstv
