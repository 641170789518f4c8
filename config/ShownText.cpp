// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ShownText.h"

#include <array>

namespace kstv {

namespace {

// Turns arbitrary bytes into text fit for a message. Excerpt and Quoted cut the raw bytes first
// and escape them afterwards, so the limit counts input bytes and no escape is split; OneLine cuts
// nothing and escapes control bytes alone.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Escaped(std::string_view text) {
  static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xEF is negative: unconverted it would pass for a
    // control byte and index Hex out of range.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      shown.push_back('\\');
      shown.push_back(c);
    } else if (byte < 0x20 || byte > 0x7E) {
      shown += "\\x";
      shown.push_back(Hex[byte >> 4]);
      shown.push_back(Hex[byte & 15]);
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

std::string CutNote(std::string_view text, size_t limit) {
  // A text of exactly limit bytes gets no note; 41 bytes against 40 give "... (41 bytes)".
  return text.size() > limit ? "... (" + std::to_string(text.size()) + " bytes)" : "";
}

}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
  return Escaped(text.substr(0, limit)) + CutNote(text, limit);
}

std::string Quoted(std::string_view text, size_t limit) {
  // Appended piece by piece: GCC 12 warns of an overlap that cannot happen
  // (-Wrestrict) when a literal starts the concatenation.
  std::string shown(1, '"');
  shown.append(Escaped(text.substr(0, limit))).append(1, '"').append(CutNote(text, limit));
  // Searches the whole text, so a mark beyond the cut is named too.
  if (text.find(ByteOrderMark) != std::string_view::npos)
    shown += " (\\xEF\\xBB\\xBF is a UTF-8 byte-order mark)";
  return shown;
}

std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r' || c == '\t') {
      line.push_back(' ');
    } else if (byte < 0x20 || byte == 0x7F) {
      // Backslashes and quotes don't come here, so text that Quoted has already escaped isn't
      // escaped twice.
      line += Escaped(std::string_view(&c, 1));
    } else {
      line.push_back(c);
    }
  }
  return line;
}

}  // namespace kstv
