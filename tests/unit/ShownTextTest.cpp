// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "config/ShownText.h"

namespace kstv {
namespace {

// Checks that Quoted escapes unprintable bytes, quotes and backslashes, and that a text over 40
// bytes is cut, with its full length stated.
TEST(ShownText, BytesOutsidePrintableAsciiAreEscapedAndALongTextIsCut) {
  using namespace std::string_literals;
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"open", R"("open")"},
      {"op\0en"s, R"("op\x00en")"},
      {"\xEF\xBB\xBFopen", R"("\xEF\xBB\xBFopen" (\xEF\xBB\xBF is a UTF-8 byte-order mark))"},
      {"a\"b\\c\t\x7F\xE9", R"("a\"b\\c\x09\x7F\xE9")"},
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
      {std::string(41, 'x'), "\"" + std::string(40, 'x') + "\"... (41 bytes)"},
      {"", R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
  // Excerpt takes its own limit and adds no quotes; the count given is of the whole text.
  EXPECT_EQ(Excerpt(std::string(10000000, '9'), 3), "999... (10000000 bytes)");
}

}  // namespace
}  // namespace kstv
