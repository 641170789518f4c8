// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from a file or a command line as a message echoes it: a short excerpt,
// every byte outside printable ASCII escaped, so that a message stays one
// readable line whatever the file held (NUL, a byte-order mark, ten million
// digits).
#include <cstddef>
#include <string>
#include <string_view>

namespace kstv {

constexpr size_t ShownTextBytes = 40;  // bytes of the text shown before it is cut

// text escaped (\xNN for bytes outside 0x20..0x7E, \\ and \") and cut after
// limit bytes, the cut followed by "... (N bytes)".
std::string Excerpt(std::string_view text, size_t limit = ShownTextBytes);
// Excerpt in double quotes; a UTF-8 byte-order mark in the text is named.
std::string Quoted(std::string_view text, size_t limit = ShownTextBytes);
// A message as one line of a terminal: line breaks and tabs become blanks,
// other control bytes are escaped (\xNN), the rest is kept whole.
std::string OneLine(std::string_view message);

}  // namespace kstv
