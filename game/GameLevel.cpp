#include "game/GameLevel.h"

namespace kstv {

namespace {

constexpr int LayoutBytes = 64;
constexpr int PaletteSetBytes = 20;
constexpr int AnimationFlagsAt = 16;  // the flags follow the set's 16 colours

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
