// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameLevel.h"

namespace kstv {

namespace {

// Turns records of the level tables into checked spans and bytes, and builds the error text when
// one lies outside the image. The accessors compute a record's byte index and hand it to Run or
// Byte, which reach FailEntry only when the range test fails. FailPattern serves tile patterns,
// whose offsets come from the tile address tables. Both failure paths recompute the position from
// its recorded sources and name a source only when the sum agrees.
constexpr int LayoutBytes = 64;
constexpr int PaletteSetBytes = 20;
constexpr int AnimationFlagsAt = 16;  // the flags follow the set's 16 colours
constexpr int64_t PageSize = 1024;
constexpr int64_t PatternSize = 16;

std::string PatternText(bool sprite, uint8_t tile) {
  return std::string("the pattern of ") + (sprite ? "sprite" : "background") + " tile " +
         std::to_string(tile);
}

}  // namespace

std::span<const uint8_t> GameLevel::BlockTileTable() const {
  return Run(LevelEntry::BlockTiles, 0, 4 * 256);
}

std::span<const uint8_t> GameLevel::AttributeTable() const {
  return Run(LevelEntry::BlockAttributes, 0, 256);
}

std::span<const uint8_t> GameLevel::StructureTable(int structures, std::string_view what) const {
  return Run(LevelEntry::Structures, 0, 4 * int64_t{structures}, what);
}

std::span<const uint8_t> GameLevel::LayoutStructures(uint8_t layout) const {
  return Run(LevelEntry::Layouts, LayoutBytes * int64_t{layout}, LayoutBytes,
             [layout] { return "the 64 structures of layout " + std::to_string(layout); });
}

uint8_t GameLevel::ScreenLayout(int64_t screen) const {
  return Byte(LevelEntry::Screens, screen,
              [screen] { return "the layout of screen " + std::to_string(screen); });
}

RomPos GameLevel::PaletteSetPosition() const {
  return Position(LevelEntry::PaletteSets, PaletteSetBytes * int64_t{tables_->CurPalIdx});
}

std::span<const uint8_t> GameLevel::PaletteSetColours() const {
  const int set = tables_->CurPalIdx;
  return Run(LevelEntry::PaletteSets, PaletteSetBytes * int64_t{set}, 16,
             [set] { return "the 16 colours of palette set " + std::to_string(set); });
}

// The slot must be 0..3, as nothing here checks it: slot 2 of set 3 is byte 20 * 3 + 16 + 2 = 78,
// while slot 4 would read the next set's first colour without an error.
uint8_t GameLevel::AnimationFlag(int slot) const {
  const int set = tables_->CurPalIdx;
  return Byte(LevelEntry::PaletteSets, PaletteSetBytes * int64_t{set} + AnimationFlagsAt + slot,
              [set, slot] {
                return "the animation flag of slot " + std::to_string(slot) + " of palette set " +
                       std::to_string(set);
              });
}

std::span<const uint8_t> GameLevel::SpritePaletteColours() const {
  return Run(LevelEntry::SpritePalettes, 1, 15, "colours 1..15 of the level's sprite palettes");
}

// Begins with the bare position and adds a bank only when type code and recorded value reproduce
// it. With bank 0 at 16, a type 1 value of 0x100 must give 272.
std::string GameLevel::EntryCause(LevelEntry entry) const {
  const LevelSources& s = tables_->Sources;
  const int cur = tables_->CurLevel, k = EntryNumber(entry);
  const int64_t value = Value(entry);
  std::string cause = EntryLead(s, cur, k) + " gives position " + std::to_string(value);
  if (!s.Known) return cause;
  const EntrySource& e = s.Entries[static_cast<size_t>(cur)][static_cast<size_t>(k)];
  const std::array<RomPos, 2>& banks = tables_->BankBase;
  const std::string from = " (" + SignedHex(e.Value) + " from bank ";
  if (e.TypeCode == 0 && value == e.Value) return cause;
  if (e.TypeCode == 1 && value == banks[0] + e.Value)
    return cause + from + "0 at " + std::to_string(banks[0]) + ")";
  // Tested before the general type 2 case, which would otherwise explain this entry by the bank
  // number it locates itself.
  if (e.TypeCode == 2 && entry == LevelEntry::SecondBank)
    return cause + " (its type code 2 counts from the second bank, which this entry names)";
  if (e.TypeCode == 2 && value == banks[1] + e.Value && s.SecondBank.At != 0)
    return cause + from + std::to_string(s.SecondBank.Value) + " at " + std::to_string(banks[1]) +
           ", named by " + ImageByteText(*rom_, s.SecondBank.At) + ")";
  if (e.TypeCode < 0 || e.TypeCode > 2)
    return cause + " (its type code " + std::to_string(e.TypeCode) + " gives no position)";
  // Reached when the current value no longer matches its source, or the second bank has no
  // recorded byte; the position then stands alone.
  return cause;
}

void GameLevel::FailEntry(LevelEntry entry, RomPos first, int64_t count,
                          std::string_view what) const {
  FailOutside(*rom_, EntryCause(entry), Value(entry), first, count, what);
}

void GameLevel::FailPattern(bool sprite, uint8_t tile) const {
  const LevelSources& s = tables_->Sources;
  const int cur = tables_->CurLevel;
  const FileOffset at = (sprite ? tables_->SprTileAddr : tables_->BgTileAddr)[tile];
  const FileOffset page0 = s.Entries[static_cast<size_t>(cur)][2].Value;
  const std::string what = PatternText(sprite, tile);
  // The page byte that chose the tile's run: pages p0, p1 for the background,
  // the section's pair for sprites 128..255; sprites 0..127 lie on pages 0, 1.
  const ImageByte* page = nullptr;
  int64_t inRun = tile;
  if (!sprite) {
    // Tile 200 takes the second page byte and is pattern 72 of that run.
    page = &s.BgPages[tile / 128];
    inRun = tile % 128;
  } else if (tile >= 128) {
    // Sprite tile 200 takes the second byte of the pair and is pattern 8 of its run.
    page = &s.SpritePages[(tile - 128) / 64];
    inRun = (tile - 128) % 64;
  }
  // Without a page byte the run starts at page 0 and continues into page 1: sprite tile 100 lies
  // 1600 bytes in.
  const int64_t pageNumber = page ? page->Value : 0;
  // The address must equal the sum of its parts: page 3 and pattern 8 give page0 + 3072 + 128.
  const bool known = s.Known && (!page || page->At != 0) &&
                     at == page0 + PageSize * pageNumber + PatternSize * inRun;
  // Both callers have already found these 16 bytes outside the image, so Range throws here and the
  // text below is built only from confirmed sources.
  if (!known) rom_->Range(PosOfOffset(at), 16, what);  // raises, naming the position alone
  const std::string pageText = " pattern page " + std::to_string(pageNumber);
  const std::string cause =
      page ? ImageLead(*rom_) + "the byte at " + OffsetText(page->At) + " gives " +
                 (sprite ? "sprite" : "background") + pageText +
                 ", counted from page 0 at file offset " + SignedHex(page0) + " (" +
                 EntryName(s, cur, 2) + ")"
           : EntryLead(s, cur, 2) + " gives" + pageText + " at file offset " + SignedHex(page0);
  FailOutside(*rom_, cause, 0, PosOfOffset(at), 16, what);
}

}  // namespace kstv
