// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigDump.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "config/Errors.h"

namespace kstv {

namespace {

constexpr int CellsPerLine = 8;
constexpr int LinesPerPage = DumpCellsPerPage / CellsPerLine;
constexpr int32_t StringEnd = 255;

// Upper-case hexadecimal without leading zeros; a negative value as its
// 32-bit two's complement.
std::string Hex(int64_t value) {
  // Eight digits hold any 32-bit value, so to_chars has room for each: -2 becomes FFFFFFFE, and 0
  // a single 0.
  std::array<char, 8> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<uint32_t>(value), 16)
          .ptr;
  std::string text(digits.data(), end);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string HexCell(int32_t value) {
  std::string text = "$";
  return text.append(Hex(value)).append(" ");
}

// A text cell: its character, "[E]" for the string-end flag, nothing for a
// value no text byte can have.
std::string TextCell(int32_t value) {
  if (value == StringEnd) return "[E] ";
  if (value > StringEnd) return "";
  return std::string(1, static_cast<char>(value & 0xFF)) + " ";
}

// size must be at most 4, since shifting a 32-bit value by 32 or more is undefined; 0x1234 with
// size 2 appends 34, then 12.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::string> DumpPageLines(const ConfigStore& store, int page, int mode) {
  if (page < 0 || page > DumpLastPage)
    throw PositionError("dump page " + std::to_string(page) + " is outside 0.." +
                        std::to_string(DumpLastPage));
  // Any mode other than DumpModeText gives the hexadecimal view.
  auto cellText = mode == DumpModeText ? &TextCell : &HexCell;
  std::vector<std::string> lines{std::string("Page:").append(Hex(page)), ""};
  for (int line = 0; line < LinesPerPage; ++line) {
    const int64_t first = int64_t{DumpCellsPerPage} * page + CellsPerLine * line;
    std::string text = "$";
    text.append(Hex(first)).append(": ");
    for (int k = 0; k < CellsPerLine; ++k)
      text += cellText(store.Cell(first + k, "the resource dump page"));
    lines.push_back(text.append("  /"));
  }
  return lines;
}

std::vector<uint8_t> DumpFileBytes(const ConfigStore& store) {
  const int labels = store.CfgLabelCount;
  const int length = store.CfgLength;
  std::vector<uint8_t> bytes;
  PutLittleEndian(bytes, static_cast<uint32_t>(labels), 1);
  // N + 1 entries: with N = 2 and L = 3 the file takes 1 + 6 + 2 + 16 = 25 bytes.
  for (int id = 0; id <= labels; ++id)
    PutLittleEndian(bytes, static_cast<uint16_t>(store.Index(id, "the dump file's index")), 2);
  PutLittleEndian(bytes, static_cast<uint16_t>(length), 2);
  // Cell L, the first after the loaded data, is written too.
  for (int addr = 0; addr <= length; ++addr)
    PutLittleEndian(bytes, static_cast<uint32_t>(store.Cell(addr, "the dump file's cells")), 4);
  return bytes;
}

}  // namespace kstv
