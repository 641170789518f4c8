// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigLoader.h"
#include "config/Errors.h"

namespace kstv {
namespace {

// Runs small config sources through LoadConfig and checks all it leaves behind: the cells, the
// index of bound IDs, the counts, the listing and the label names used in messages. Load does this
// for inputs that succeed and returns everything in one Loaded. Inputs that hit a limit are loaded
// straight into a Loaded of the test's own, because what was written before the error must still
// be there to inspect. The language is pinned as it behaves, odd cases included.
struct Loaded {
  // Held by pointer because the store has 65536 cells, which is a lot for a stack frame and costly
  // to move.
  std::unique_ptr<ConfigStore> store = std::make_unique<ConfigStore>();
  std::vector<std::string> lines;
  ConfigLabels labels;
};

// Only a view: the text must outlive the load.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

Loaded Load(std::string_view text, bool listing = true) {
  Loaded result;
  LoadConfig(Bytes(text), listing, result.lines, *result.store, result.labels);
  return result;
}

// Builds the long inputs that fill the store or exceed a count.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

constexpr std::string_view WorkedExample =
    "/ level one tables /\n"
    "{lvlone\n"
    "!1F!10!3C0!-2!#.#\n"
    "&\"AB\"&\"C\"\n"
    "}\n"
    "{types\n"
    "!0!1!2\n"
    "}\n"
    "%0=lvlone\n"
    "%3=types\n"
    "%7=lvlone&index\n";

TEST(LoadConfig, WorkedExample) {
  const Loaded loaded = Load(WorkedExample);
  const ConfigStore& store = *loaded.store;
  // The numbers fill cells 0 to 4, with #.# read as hexadecimal 101 = 257. The texts follow with
  // their 255 terminators at 5 and 8, and those two addresses form the index table in cells 10 and
  // 11. The types come last, from cell 12.
  const std::vector<int32_t> cells = {31, 16, 960, -2, 257, 65, 66, 255, 67, 255, 5, 8, 0, 1, 2};
  EXPECT_EQ(std::vector<int32_t>(store.CfgData.begin(), store.CfgData.begin() + 15), cells);
  EXPECT_EQ(store.CfgData[15], 0);
  EXPECT_EQ(store.CfgLength, 15);
  // Two labels are closed, but the marks in the first add an index label that counts as well.
  EXPECT_EQ(store.CfgLabelCount, 3);
  for (int id = 0; id < 256; ++id) {
    // ID 0 is bound to cell 0, so it looks the same as an ID never bound.
    const int expected = id == 3 ? 12 : id == 7 ? 10 : 0;
    EXPECT_EQ(store.CfgIndex[static_cast<size_t>(id)], expected) << "config ID " << id;
  }
  EXPECT_EQ(loaded.lines,
            (std::vector<std::string>{"$0: lvlone", "$A: lvlone&index", "$C: types"}));

  // Without the listing only the lines are missing; labels are still counted and cells written.
  const Loaded quiet = Load(WorkedExample, false);
  EXPECT_TRUE(quiet.lines.empty());
  EXPECT_EQ(quiet.store->CfgLabelCount, 3);
  EXPECT_EQ(quiet.store->CfgData, store.CfgData);
}

TEST(LoadConfig, QuirksOfTheLanguage) {
  struct Case {
    const char* label;
    std::string input;
    std::vector<int32_t> cells;
    std::vector<std::string> lines;
  };
  // Lines give each closed label with its address in hexadecimal. In the last case ten zeros put
  // the label at cell A, its marks note cells 10 and 12, and the index table holding them starts
  // at cell D. In the case before it, the second } still finds the old start and mark, so it lists
  // an unnamed label at 0 and writes the index table again.
  const Case cases[] = {
      {"empty file", "", {}, {}},
      {"!! deposits an empty number and then 5", "!!5", {0, 5}, {}},
      {"a number without digits", "! ", {0}, {}},
      {"a minus without digits", "!- ", {0}, {}},
      {"minus at the end of the file", "!-", {0}, {}},
      {"a number ended by the end of the file", "!1F", {31}, {}},
      {"lowercase f ends the number and is swallowed", "!1fF", {1}, {}},
      {"# and . are hexadecimal digits 1 and 0", "!#..#", {4097}, {}},
      {"negative number then the chain goes on", "!-#!5", {-1, 5}, {}},
      {"second minus ends the number", "!--5", {0}, {}},
      {"largest digits, both signs", "!7FFFFFFF!-7FFFFFFF", {2147483647, -2147483647}, {}},
      {"leading zeros do not count against the limit", "!000000001", {1}, {}},
      {"directives inside a text are stored", "\"A/&}\"", {65, 47, 38, 125, 255}, {}},
      {"text bytes are unsigned, line breaks stored", "\"\n\xC8\"", {10, 200, 255}, {}},
      {"a text cut by the end of the file has no terminator", "\"AB", {65, 66}, {}},
      {"a comment hides directives", "/ !1 \"x /!2", {2}, {}},
      {"an unterminated comment runs to the end", "/!1", {}, {}},
      {"} behind a name is swallowed", "{a}!1\n}", {1}, {"$0: a"}},
      {"the byte behind a name is never a directive", "{ab!1\n}", {}, {"$0: ab"}},
      {"} behind a number is swallowed", "{a\n!1}!2\n}", {1, 2}, {"$0: a"}},
      {"} without { closes an empty entry", "!1\n}", {1}, {"$0: "}},
      {"labels do not nest", "!1\n{ab\n!2\n{cd\n!3\n}", {1, 2, 3}, {"$2: abcd"}},
      {"uppercase letters end a name", "{abC!1\n}", {1}, {"$0: ab"}},
      {"marks before the first { are forgotten", "&!1\n{a\n}", {1}, {"$1: a"}},
      {"a second } re-emits the marks as &index",
       "{a\n&!9\n}}",
       {9, 0, 0},
       {"$0: a", "$1: a&index", "$0: ", "$2: &index"}},
      {"marks keep their order; the index label is listed in hex",
       Repeat("!", 10) + "\n{a\n&!1\n!2\n&!3\n}",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 10, 12},
       {"$A: a", "$D: a&index"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Loaded loaded = Load(c.input);
    const ConfigStore& store = *loaded.store;
    const auto n = static_cast<std::ptrdiff_t>(c.cells.size());
    EXPECT_EQ(std::vector<int32_t>(store.CfgData.begin(), store.CfgData.begin() + n), c.cells);
    // The cell behind the expected ones must still be zero, so a surplus value other than zero
    // would show here and any surplus cell in the length below.
    EXPECT_EQ(store.CfgData[static_cast<size_t>(n)], 0);
    EXPECT_EQ(store.CfgLength, n);
    EXPECT_EQ(loaded.lines, c.lines);
    // Every close that is counted, index labels included, gives one listing line.
    EXPECT_EQ(store.CfgLabelCount, c.lines.size());
  }
}

// The store keeps the address; the load information, how messages name the table.
TEST(LoadConfig, BindingsFindTheFirstClosedLabelOrTheOpenOne) {
  struct Case {
    const char* label;
    const char* input;
    int16_t expected;   // CfgIndex[5]
    const char* named;  // TableName of ID 5
  };
  // Most inputs start with a number so that the first label lies at cell 1, where its address can
  // be told from the 0 of an unbound ID. With two labels named a, at cells 1 and 2, the binding
  // takes 1.
  const Case cases[] = {
      {"two labels of one name: the first closed wins", "!1\n{a\n}!2\n{a\n}%5=a\n", 1,
       "label \"a\""},
      {"a later binding replaces an earlier one", "!1\n{a\n}!2\n{b\n}%5=a\n%5=b\n", 2,
       "label \"b\""},
      {"before its close: the open label's address", "!1!2\n{b\n%5=b\n}", 2,
       "\"%5=b\" names no closed label, its table is the open label \"b\" at cell 2"},
      {"no match and nothing open: entry CfgLabelCount holds 0", "!1\n{a\n}%5=b\n", 0,
       "\"%5=b\" names no closed label, its table is at cell 0"},
      {"an uppercase letter ends a binding's name", "!1\n{a\n}!2\n{b\n%5=A\n}", 2,
       "\"%5=\" names no closed label, its table is the open label \"b\" at cell 2"},
      {"a binding can name an index label", "!1\n{a\n&!2\n}%5=a&index\n", 2, "label \"a&index\""},
      {"a binding's name ended by the end of the file", "!1\n{a\n}%5=a", 1, "label \"a\""},
      {"without = there is no binding", "!1\n{a\n}%5", 0,
       "config ID 5 is never bound, its table is read from cell 0"},
  };
  for (const Case& c : cases) {
    const Loaded loaded = Load(c.input);
    EXPECT_EQ(loaded.store->CfgIndex[5], c.expected) << c.label;
    EXPECT_EQ(TableName(loaded.labels, 5, loaded.store->CfgIndex[5]), c.named) << c.label;
    // Recording the bindings changes nothing of the store or the listing.
    Loaded plain;
    // The same load without the label information, to compare with the one that records it.
    LoadConfig(Bytes(c.input), true, plain.lines, *plain.store);
    EXPECT_EQ(plain.store->CfgData, loaded.store->CfgData) << c.label;
    EXPECT_EQ(plain.store->CfgIndex, loaded.store->CfgIndex) << c.label;
    EXPECT_EQ(plain.lines, loaded.lines) << c.label;
  }
  EXPECT_EQ(TableName(ConfigLabels{}, 5, 100), "config ID 5, cell 100");  // a store made in memory
}

TEST(LoadConfig, IdTextIsReadAsARoundedDecimalNumber) {
  struct Case {
    const char* idText;
    int id;
  };
  // Blanks are dropped, the longest leading number is read, and halves round to the even
  // neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4 and 254.5 gives 254. Text that doesn't start
  // with a number gives 0, and so does "0x10", whose number ends at the x.
  const Case cases[] = {
      {" 1 2", 12}, {"\t2\n5", 25}, {"3.5", 4},     {"2.5", 2}, {"0.5000001", 1}, {".5", 0},
      {"1.5", 2},   {"254.5", 254}, {"255.4", 255}, {"+4", 4},  {"1e2", 100},     {"25E-1", 2},
      {"2e", 2},    {"7x", 7},      {"1.2.3", 1},   {"", 0},    {"abc", 0},       {"-0.4", 0},
      {"0x10", 0},  {"007", 7},     {"0e9", 0},     {"-", 0},   {"2.5e0", 2},
  };
  for (const Case& c : cases) {
    // The label lies at cell 1, so the one bound ID stands out among 255 zeros.
    const Loaded loaded = Load(std::string("!1\n{a\n}%") + c.idText + "=a\n");
    for (int id = 0; id < 256; ++id)
      EXPECT_EQ(loaded.store->CfgIndex[static_cast<size_t>(id)], id == c.id ? 1 : 0)
          << "ID text '" << c.idText << "', config ID " << id;
  }
}

// Offsets count from 0 and point at the byte where the load gave up. For the ID 300 that is the =
// at offset 11, which ends the ID, not the % that starts it.
TEST(LoadConfig, LimitsStopTheLoadAndKeepTheCellsWritten) {
  struct Case {
    const char* label;
    std::string input;
    std::string limit;  // expected in the message
    int64_t offset;
    int32_t lastKept;  // address of the last cell that must hold its value
    int32_t keptValue;
    int closes;  // CfgLabelCount when the load stopped
    int length;  // CfgLength: the cells written before it
  };
  // Each "!1" takes two bytes and fills one cell, so this is 65534 bytes that fill the store to
  // its limit.
  const std::string full = Repeat("!1", 32767);  // cells 0..32766, all 1
  // In the index table case the label starts at cell 32766 and has two marks. The first entry
  // takes that last cell, holding 32766, and the second no longer fits; the label itself was
  // already counted, hence one close. With 254 closes before "&}", the label is the 255th and its
  // index label the 256th that is refused.
  const Case cases[] = {
      {"a number beyond the last cell", full + "!1", "more than 32767 cells", 65534, 32766, 1, 0,
       32767},
      {"a text beyond the last cell", Repeat("!1", 32766) + "\n\"AB\"", "more than 32767 cells",
       65535, 32766, 'A', 0, 32767},
      {"a terminator beyond the last cell", full + "\n\"\"", "more than 32767 cells", 65536, 32766,
       1, 0, 32767},
      {"an index table beyond the last cell", Repeat("!1", 32766) + "\n{a\n&&}",
       "more than 32767 cells", 65538, 32766, 32766, 1, 32767},
      {"the 256th close", Repeat("}", 256), "the 256th label close", 255, 0, 0, 255, 0},
      {"the 256th close is an index label", Repeat("}", 254) + "&}", "the 256th label close", 255,
       0, 0, 255, 0},
      {"the 257th mark", "!3\n{a\n" + Repeat("&", 257), "the 257th & mark in one label", 262, 0, 3,
       0, 1},
      {"an ID above 255", "!3\n{a\n}%300=a\n", "config ID 300 is outside 0..255", 11, 0, 3, 1, 1},
      {"a negative ID", "!3\n{a\n}%-1=a\n", "config ID -1 is outside 0..255", 10, 0, 3, 1, 1},
      {"an ID that rounds to 256", "!3\n{a\n}%255.5=a\n", "config ID 256 is outside 0..255", 13, 0,
       3, 1, 1},
      {"a huge ID", "!3\n{a\n}%1e99=a\n", "config ID 1e99 is outside 0..255", 12, 0, 3, 1, 1},
      {"digits above 2^31 - 1", "!3!80000000", "a number's digits exceed 2147483647", 10, 0, 3, 0,
       1},
      {"digits above 2^31 - 1, negative", "!3!-FFFFFFFFF", "a number's digits exceed 2147483647",
       11, 0, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Loaded loaded;
    try {
      // Load isn't used here, as its result would be lost with the exception.
      LoadConfig(Bytes(c.input), true, loaded.lines, *loaded.store);
      ADD_FAILURE() << "no error";
      // Without an error the expectations below have no meaning, so the loop goes on with the next
      // case.
      continue;
    } catch (const ConfigLimitError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.limit), std::string::npos) << message;
      EXPECT_NE(message.find("byte offset " + std::to_string(c.offset) + ":"), std::string::npos)
          << message;
    }
    const ConfigStore& store = *loaded.store;
    EXPECT_EQ(store.CfgData[static_cast<size_t>(c.lastKept)], c.keptValue);
    // Nothing may be written past the last cell kept, not even a part of the entry that failed.
    EXPECT_EQ(store.CfgData[static_cast<size_t>(c.lastKept) + 1], 0);
    EXPECT_EQ(store.CfgLabelCount, c.closes);
    EXPECT_EQ(store.CfgLength, c.length);
    EXPECT_EQ(loaded.lines.size(), static_cast<size_t>(c.closes));
  }
}

TEST(LoadConfig, AHugeIdOrLabelNameIsShownAsAnExcerptWithItsLength) {
  // Ten million digits, so a message that quoted the ID in full would be as long as the input.
  const std::string digits(10000000, '1');
  try {
    Load("{a\n}%" + digits + "=a\n");
    ADD_FAILURE() << "no error";
  } catch (const ConfigLimitError& e) {
    const std::string message = e.what();
    // The failure output is cut as well, so a failing test doesn't print millions of characters.
    EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
    EXPECT_NE(message.find("config ID 1111111111111111111111111111111111111111... (10000000 "
                           "bytes) is outside 0..255"),
              std::string::npos)
        << message;
  }
  // The name itself binds as written; only its listing line is cut.
  const Loaded loaded =
      Load("!7\n{" + std::string(10000000, 'n') + " !5 }%3=" + std::string(10000000, 'n') + "\n");
  // The 7 takes cell 0, so the label starts at 1. The blank behind the 5 is needed, as a }
  // directly behind a number is swallowed and the label would stay open.
  ASSERT_EQ(loaded.lines.size(), 1u);
  EXPECT_EQ(loaded.lines[0], "$1: " + std::string(100, 'n') + "... (10000000 bytes)");
  // The binding compares the names in full, so the cut in the listing doesn't affect which label
  // is found.
  EXPECT_EQ(loaded.store->CfgIndex[3], 1);
  EXPECT_EQ(TableName(loaded.labels, 3, 1),
            "label \"" + std::string(100, 'n') + "... (10000000 bytes)\"");
}

}  // namespace
}  // namespace kstv
