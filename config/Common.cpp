// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Common.h"

#include <stdexcept>

#include "config/Errors.h"

namespace kstv {

namespace {

[[noreturn]] void ThrowOutside(std::string_view store, int64_t at, int64_t last,
                               std::string_view what) {
  throw PositionError(std::string(store) + " " + std::to_string(at) +
                      " is outside the config store (0.." + std::to_string(last) +
                      "): " + std::string(what));
}

}  // namespace

int32_t ConfigStore::Cell(int64_t addr, std::string_view what) const {
  if (addr < 0 || addr >= CellCount) ThrowOutside("cell", addr, CellCount - 1, what);
  return CfgData[static_cast<size_t>(addr)];
}

int16_t ConfigStore::Index(int64_t id, std::string_view what) const {
  if (id < 0 || id >= IdCount) ThrowOutside("config ID", id, IdCount - 1, what);
  return CfgIndex[static_cast<size_t>(id)];
}

int32_t ConfigStore::Entry(int64_t id, int64_t k, std::string_view what) const {
  // The sum is made in 64 bits, so index 32767 plus 1 is cell 32768. Only the final cell is
  // checked: k may be negative or run past the table's end.
  return Cell(int64_t{Index(id, what)} + k, what);
}

std::optional<int16_t> HexDigit(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  const char c = text[0];
  if (c >= '0' && c <= '9') return static_cast<int16_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int16_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int16_t>(c - 'a' + 10);
  return std::nullopt;
}

int32_t HexToLong(std::string_view text) {
  if (text.size() >= 8) throw std::length_error("HexToLong takes at most 7 characters");
  int32_t result = 0;
  int32_t weight = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    // A non-digit adds 0 but keeps its place: "1G" gives 16, "1F" gives 31.
    result += HexDigit(std::string_view(&*it, 1)).value_or(0) * weight;
    weight *= 16;
  }
  return result;
}

std::optional<int16_t> ByteNibble(uint8_t byte, int selector) {
  if (selector == 0) return static_cast<int16_t>(byte / 16);
  if (selector == 1) return static_cast<int16_t>(byte % 16);
  return std::nullopt;
}

std::string CfgString(const ConfigStore& store, int64_t addr) {
  std::string text;
  // A start at or beyond the store's end gives an empty text; a negative one throws in Cell.
  for (int64_t a = addr; a < ConfigStore::CellCount; ++a) {
    const int32_t cell = store.Cell(a, "a text");
    // Tests the whole cell before masking, so 511, whose low byte is 255, does not end the text.
    if (cell == 255) break;
    text.push_back(static_cast<char>(cell & 0xFF));
  }
  return text;
}

uint32_t LongToRgb(uint32_t value) {
  const uint32_t red = (value >> 16) & 0xFF;
  const uint32_t green = (value >> 8) & 0xFF;
  const uint32_t blue = value & 0xFF;
  // 0x123456 becomes 0x563412; the top byte is dropped.
  return red + (green << 8) + (blue << 16);
}

}  // namespace kstv
