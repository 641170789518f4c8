#include "game/GameLevel.h"

namespace kstv {

namespace {

constexpr int LayoutBytes = 64;
constexpr int PaletteSetBytes = 20;
constexpr int AnimationFlagsAt = 16;  // the flags follow the set's 16 colours

}  // namespace

// clang-format off
const std::array<LevelEntryInfo, LevelEntryCount> LevelEntries{{
    /*  0 */ {EntryKind::Unread,     "level table entry 0"},
    /*  1 */ {EntryKind::Unread,     "level table entry 1"},
    /*  2 */ {EntryKind::FromConfig, "the pattern page 0 offset (level table entry 2)"},
    /*  3 */ {EntryKind::Position,   "the block tile table (level table entry 3)"},
    /*  4 */ {EntryKind::Position,   "the block attribute table (level table entry 4)"},
    /*  5 */ {EntryKind::Position,   "the structure table (level table entry 5)"},
    /*  6 */ {EntryKind::Position,   "the layout table (level table entry 6)"},
    /*  7 */ {EntryKind::Position,   "the screen table (level table entry 7)"},
    /*  8 */ {EntryKind::Position,   "the section table (level table entry 8)"},
    /*  9 */ {EntryKind::Position,   "the section graphics table (level table entry 9)"},
    /* 10 */ {EntryKind::Unread,     "level table entry 10"},
    /* 11 */ {EntryKind::Position,   "the enemies' screen numbers (level table entry 11)"},
    /* 12 */ {EntryKind::Position,   "the enemies' X positions (level table entry 12)"},
    /* 13 */ {EntryKind::Position,   "the enemies' Y positions (level table entry 13)"},
    /* 14 */ {EntryKind::Position,   "the enemies' types (level table entry 14)"},
    /* 15 */ {EntryKind::Position,   "the palette sets (level table entry 15)"},
    /* 16 */ {EntryKind::Number,     "the highest screen number (level table entry 16)"},
    /* 17 */ {EntryKind::Number,     "the highest layout number (level table entry 17)"},
    /* 18 */ {EntryKind::Unread,     "level table entry 18"},
    /* 19 */ {EntryKind::Number,     "the index of the last enemy (level table entry 19)"},
    /* 20 */ {EntryKind::Unread,     "level table entry 20"},
    /* 21 */ {EntryKind::Unread,     "level table entry 21"},
    /* 22 */ {EntryKind::Unread,     "level table entry 22"},
    /* 23 */ {EntryKind::Unread,     "level table entry 23"},
    /* 24 */ {EntryKind::Unread,     "level table entry 24"},
    /* 25 */ {EntryKind::FromConfig, "the background pattern pages (level table entry 25)"},
    /* 26 */ {EntryKind::Position,   "the bank number of the second bank (level table entry 26)"},
    /* 27 */ {EntryKind::Position,   "the sprite palettes of the graphics sets (level table entry 27)"},
    /* 28 */ {EntryKind::Position,   "the frame pointers' low bytes, set 0 (level table entry 28)"},
    /* 29 */ {EntryKind::Position,   "the frame pointers' low bytes, set 1 (level table entry 29)"},
    /* 30 */ {EntryKind::Position,   "the frame pointers' high bytes, set 0 (level table entry 30)"},
    /* 31 */ {EntryKind::Position,   "the frame pointers' high bytes, set 1 (level table entry 31)"},
    /* 32 */ {EntryKind::Position,   "the offset table pointers' low bytes, set 0 (level table entry 32)"},
    /* 33 */ {EntryKind::Position,   "the offset table pointers' low bytes, set 1 (level table entry 33)"},
    /* 34 */ {EntryKind::Position,   "the offset table pointers' high bytes, set 0 (level table entry 34)"},
    /* 35 */ {EntryKind::Position,   "the offset table pointers' high bytes, set 1 (level table entry 35)"},
    /* 36 */ {EntryKind::PageBase,   "the type headers' and frames' page base, set 0 (level table entry 36)"},
    /* 37 */ {EntryKind::PageBase,   "the type headers' and frames' page base, set 1 (level table entry 37)"},
    /* 38 */ {EntryKind::PageBase,   "the offset tables' page base, set 0 (level table entry 38)"},
    /* 39 */ {EntryKind::PageBase,   "the offset tables' page base, set 1 (level table entry 39)"},
    /* 40 */ {EntryKind::Position,   "the type header pointers' low bytes, set 0 (level table entry 40)"},
    /* 41 */ {EntryKind::Position,   "the type header pointers' low bytes, set 1 (level table entry 41)"},
    /* 42 */ {EntryKind::Position,   "the type header pointers' high bytes, set 0 (level table entry 42)"},
    /* 43 */ {EntryKind::Position,   "the type header pointers' high bytes, set 1 (level table entry 43)"},
    /* 44 */ {EntryKind::Position,   "the level's sprite palettes (level table entry 44)"},
}};
// clang-format on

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
             "the layout shown (64 bytes at level table entry 6 + 64 x its number)");
}

uint8_t GameLevel::ScreenLayout(int64_t screen) const { return Byte(LevelEntry::Screens, screen); }

RomPos GameLevel::PaletteSetPosition() const {
  return Position(LevelEntry::PaletteSets, PaletteSetBytes * int64_t{tables_->CurPalIdx});
}

uint8_t GameLevel::AnimationFlag(int slot, std::string_view what) const {
  return rom_->At(PaletteSetPosition() + AnimationFlagsAt + slot, what);
}

}  // namespace kstv
