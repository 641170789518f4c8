// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PaletteColours.h"

#include <array>

#include "game/ScreenUpdate.h"
#include "game/SurfaceColours.h"

namespace kstv {

namespace {

// Finds the image byte behind a picked palette entry, writes a colour to it, and brings the
// surfaces' colours back in line with the image. SetPaletteColour changes the image alone, so
// surfaces keep their old colours until RecolourSurfaces reads the palettes again. TouchesColours
// tells from a list of edits whether that is needed.
constexpr int PaletteSetBytes = 20;  // a palette set's 16 colours and its animation bytes
constexpr int SetPaletteBytes = 8;   // a graphics set's two sprite palettes

std::string EntryText(const PickedColour& picked) {
  return (picked.Sprite ? "sprite palette colour " : "palette set colour ") +
         std::to_string(picked.Entry);
}

}  // namespace

bool IsPaletteEntry(const PickedColour& picked) {
  if (!picked.Sprite) return picked.Entry >= 0 && picked.Entry < 16;
  // Entries 0 and 4 are refused because colour 0 of a sprite palette is transparent on the NES.
  return picked.Entry > 0 && picked.Entry < SetPaletteBytes && picked.Entry % 4 != 0;
}

RomPos PaletteEntryPosition(const Program& program, const PickedColour& picked) {
  // Callers must test the entry with IsPaletteEntry first; a wrong one is a programming error, not
  // a fault of the image.
  if (!IsPaletteEntry(picked)) throw std::logic_error("no palette entry " + EntryText(picked));
  const GameLevel level = LevelOf(program);
  if (!picked.Sprite) {
    // Colour 0 of every palette is the set's first byte.
    const int entry = picked.Entry % 4 == 0 ? 0 : picked.Entry;
    // With palette set 2, entry 6 is byte 46 of the table, while entries 0, 4, 8 and 12 all lead
    // to byte 40.
    const int64_t index = PaletteSetBytes * int64_t{program.Level.CurPalIdx} + entry;
    // The value read is dropped: the read is made for its range check, so that an entry outside
    // the image is named in the error before a position is returned.
    level.Byte(LevelEntry::PaletteSets, index, [&] { return "the " + EntryText(picked); });
    return level.Position(LevelEntry::PaletteSets, index);
  }
  // Graphics set 3 and entry 6 give byte 30.
  const int64_t index =
      SetPaletteBytes * int64_t{ReadSectionGraphics(program).GraphicsSet} + picked.Entry;
  level.Byte(LevelEntry::SectionSpritePalettes, index, [&] { return "the " + EntryText(picked); });
  return level.Position(LevelEntry::SectionSpritePalettes, index);
}

std::string PaletteColourStepName(const PickedColour& picked) {
  return (picked.Sprite ? "Sprite Colour " : "Palette Colour ") + std::to_string(picked.Entry);
}

void SetPaletteColour(Program& program, const PickedColour& picked, uint8_t colour) {
  program.RomImage.Set(PaletteEntryPosition(program, picked), colour, "the " + EntryText(picked));
}

bool TouchesColours(const GameLevel& level, std::span<const ByteEdit> edits) {
  struct Table {
    LevelEntry Entry;
    int64_t First, Bytes;
  };
  // The graphics set is a byte: its sprite palettes lie within 256 sets (and the next).
  const std::array<Table, 3> tables{{
      {LevelEntry::PaletteSets, PaletteSetBytes * int64_t{level.Tables().CurPalIdx}, 16},
      {LevelEntry::SpritePalettes, 0, 16},
      {LevelEntry::SectionSpritePalettes, 0, SetPaletteBytes * 257},
  }};
  for (const Table& t : tables) {
    if (level.Value(t.Entry) <= 0) continue;  // a table the level does not have
    // Table values are positions but edits carry file offsets, hence the conversion. The range is
    // half open: a 16-byte table at offset 100 matches edits 100..115, not 116.
    const int64_t first = OffsetOfPos(level.Value(t.Entry)) + t.First;
    for (const ByteEdit& e : edits)
      if (e.Offset >= first && e.Offset - first < t.Bytes) return true;
  }
  return false;
}

void RecolourSurfaces(Program& program) { RecolourSurfaces(program, {}); }

// An empty window selects the surfaces of all windows, which is how the shorter overload uses it.
void RecolourSurfaces(Program& program, std::string_view window) {
  const GameLevel level = LevelOf(program);
  const SurfaceColours colours =
      ReadSurfaceColours(program.Colours, level.PaletteSetColours(), level.SpritePaletteColours());
  const SectionGraphics section = ReadSectionGraphics(program);
  for (const SurfaceRow& row : SurfaceTable) {
    Surface& surface = program.*row.Member;
    // Not created yet: its creation reads them.
    if (surface.Pixels.empty() || (!window.empty() && row.Window != window)) continue;
    // The section's colours are written after the general ones, so they are what remains in
    // entries 72..87.
    SurfColours(surface, colours);
    if (row.SectionColours)
      for (int i = 0; i < SectionEntries; ++i)
        surface.SetColour(FirstSectionEntry + i, section.Colours[i]);
  }
}

}  // namespace kstv
