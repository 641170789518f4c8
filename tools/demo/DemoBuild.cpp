// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoBuild.h"

#include <stdexcept>

namespace kstv::demo {
namespace {

// A plausible iNES header: 256 KiB of program, 256 KiB of patterns, mapper 4.
constexpr uint8_t Header[HeaderSize] = {'N', 'E', 'S', 0x1A, 16, 32, 0x40, 0x00,
                                        0,   0,   0,   0,    0,  0,  0,    0};

}  // namespace

// The position in Designs is the level number. Each table gets its SecondBank here, because
// SetTable subtracts that bank's offset and so needs it before the first such entry.
DemoBuild::DemoBuild() : Designs{&MeadowLevel(), &CaveLevel(), &PeaksLevel()} {
  for (int level = 0; level < LevelCount; ++level)
    Levels[static_cast<size_t>(level)].SecondBank = Places[level].SecondBank;
}

ImageBuilder::ImageBuilder()
    : bytes_(static_cast<size_t>(ImageSize), 0), owner_(static_cast<size_t>(ImageSize)) {
  // Starts behind the header, whose bytes must stay unclaimed until Place writes them; the pattern
  // pages keep their 0.
  for (int64_t i = HeaderSize; i < PatternBase; ++i) bytes_[static_cast<size_t>(i)] = 0xFF;
  Place(0, Header, "iNES header");
}

void ImageBuilder::Place(int64_t offset, std::span<const uint8_t> bytes, std::string_view what) {
  const int64_t count = static_cast<int64_t>(bytes.size());
  if (offset < 0 || offset + count > ImageSize)
    throw std::logic_error("demo table outside the image: " + std::string(what));
  // Added before the loop, so that size() is this table's index plus one, the number owner_
  // stores.
  tables_.emplace_back(what);
  for (int64_t i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(offset + i);
    if (owner_[at] != 0)
      throw std::logic_error("demo table " + std::string(what) + " overlaps " +
                             tables_[owner_[at] - 1u] + " at file offset " +
                             std::to_string(offset + i));
    owner_[at] = static_cast<uint16_t>(tables_.size());
    bytes_[at] = bytes[static_cast<size_t>(i)];
  }
}

void LevelTable::SetTable(int k, int64_t offset, Addressing type, std::string note) {
  int64_t value = 0;
  switch (type) {
    case Addressing::Direct:
      // Direct entries count from one: file offset 16 is written as 17.
      value = offset + 1;
      break;
    case Addressing::FirstBank:
      value = offset - BankOffset(0);
      break;
    case Addressing::SecondBank:
      value = offset - BankOffset(SecondBank);
      break;
    // The offset is ignored and the value stays 0.
    case Addressing::Unused:
      break;
  }
  // at() throws std::out_of_range unless k is 0 to 44.
  Entries.at(static_cast<size_t>(k)) = {static_cast<int32_t>(value), type, std::move(note)};
}

// Shares the Direct type with tables, but stores the value as given, without the added one.
void LevelTable::SetNumber(int k, int32_t value, std::string note) {
  Entries.at(static_cast<size_t>(k)) = {value, Addressing::Direct, std::move(note)};
}

}  // namespace kstv::demo
