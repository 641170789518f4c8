// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "render/RowConverter.h"

namespace kstv {
namespace {

using Path = RowConverter::Path;

constexpr uint32_t Untouched = 0x12345678;

// Row lengths around every step width (16, 32, 64), rests on either side of
// those the vector loops take (half a step, a quarter for vbmi), the pictures'.
constexpr size_t Lengths[] = {0,  1,  7,  15, 16, 17, 23, 24,  31,  32,  33,
                              47, 48, 63, 64, 65, 79, 80, 127, 233, 257, 300};

// Index sets a row draws from: which high nibbles it uses decides whether the
// shuffled loops take it or leave it to the table lookups.
std::vector<uint8_t> Range(int first, int last) {
  std::vector<uint8_t> values;
  for (int v = first; v <= last; ++v) values.push_back(static_cast<uint8_t>(v));
  return values;
}
// Two indexes of each of `nibbles` high nibbles, spread over 0..15.
std::vector<uint8_t> OfNibbles(int nibbles) {
  std::vector<uint8_t> values;
  for (int n = 0; n < nibbles; ++n) {
    const int high = (n * 7) % 16;
    values.push_back(static_cast<uint8_t>(16 * high + n));
    values.push_back(static_cast<uint8_t>(16 * high + 15 - n));
  }
  return values;
}
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct IndexSet {
  std::string label;
  std::vector<uint8_t> values;
};

// The editor's pictures, and rows of every number of high nibbles: each
// kernel of the shuffled loops, and past them the portable loop.
std::vector<IndexSet> IndexSets() {
  std::vector<IndexSet> sets = {
      {"every index", Range(0, 255)},
      {"one value", {0x21}},
      {"bit 7 set, one nibble", Range(0xF0, 0xFF)},
      {"background tiles", Join(Range(0, 31), Range(48, 63))},
      {"sprites over tiles and grid", Join(Join(Range(0, 33), Range(48, 63)), Range(64, 87))},
  };
  for (int nibbles = 1; nibbles <= 16; ++nibbles)
    sets.push_back({std::to_string(nibbles) + " high nibbles", OfNibbles(nibbles)});
  return sets;
}

// Random colours, the unused top byte random too: the pixel's is always 0xFF.
std::array<uint32_t, 256> RandomColours(std::mt19937& random) {
  std::array<uint32_t, 256> colours;
  for (uint32_t& c : colours) c = static_cast<uint32_t>(random());
  return colours;
}

// Every loop this processor runs gives what one lookup per pixel gives, on
// every row length, at every alignment, whichever nibbles the row uses, and
// writes nothing past the row.
TEST(RowConverter, EveryLoopGivesTheLookedUpPixels) {
  std::mt19937 random(17);
  for (const Path path : RowConverter::Runnable()) {
    for (const IndexSet& set : IndexSets()) {
      for (int table = 0; table < 3; ++table) {
        const std::array<uint32_t, 256> colours = RandomColours(random);
        const RowConverter convert(colours, path);
        ASSERT_EQ(convert.Loop(), path);
        std::vector<uint8_t> indexes(300 + 3);
        for (uint8_t& i : indexes) i = set.values[random() % set.values.size()];
        for (const size_t length : Lengths) {
          const size_t offset = length % 4;  // unaligned rows as well
          std::vector<uint32_t> pixels(length + offset + 16, Untouched);
          convert.Convert(std::span(indexes).subspan(offset, length),
                          std::span(pixels).subspan(offset, length));
          for (size_t x = 0; x < pixels.size(); ++x) {
            const bool inRow = x >= offset && x < offset + length;
            ASSERT_EQ(pixels[x], inRow ? 0xFF000000u | colours[indexes[x]] : Untouched)
                << RowConverter::Name(path) << ", " << set.label << ", table " << table
                << ", length " << length << ", pixel " << x;
          }
        }
      }
    }
  }
}

// Rows of every length in one call, rests long and short among them (the
// vbmi loop leaves the long ones for a second pass), rows of one, three and
// all sixteen high nibbles mixed (the shuffled loops take runs of the same).
TEST(RowConverter, ConvertRowsConvertsEachRowAsConvertDoes) {
  std::mt19937 random(5);
  const std::array<uint32_t, 256> colours = RandomColours(random);
  std::vector<std::vector<uint8_t>> indexes;
  std::vector<std::vector<uint32_t>> pixels;
  for (const size_t length : Lengths) {
    // Runs of rows of the same nibbles, broken by rows of others.
    const uint32_t range = length % 3 == 0 ? 256 : length % 3 == 1 ? 40 : 16;
    indexes.emplace_back(length);
    for (uint8_t& i : indexes.back()) i = static_cast<uint8_t>(random() % range);
    pixels.emplace_back(length + 1, Untouched);
  }
  for (const Path path : RowConverter::Runnable()) {
    std::vector<RowConverter::Row> rows;
    for (size_t r = 0; r < indexes.size(); ++r) {
      std::fill(pixels[r].begin(), pixels[r].end(), Untouched);
      rows.push_back({indexes[r], std::span(pixels[r]).first(indexes[r].size())});
    }
    RowConverter(colours, path).ConvertRows(rows);
    for (size_t r = 0; r < indexes.size(); ++r)
      for (size_t x = 0; x < pixels[r].size(); ++x)
        ASSERT_EQ(pixels[r][x],
                  x < indexes[r].size() ? 0xFF000000u | colours[indexes[r][x]] : Untouched)
            << RowConverter::Name(path) << ", row of " << indexes[r].size() << ", pixel " << x;
  }
}

// The shorter of the two spans bounds the row.
TEST(RowConverter, ConvertsOnlyWhatBothSpansHold) {
  std::array<uint32_t, 256> colours{};
  for (uint32_t i = 0; i < 256; ++i) colours[i] = i * 0x010101u;
  const std::vector<uint8_t> indexes(100, 7);
  for (const Path path : RowConverter::Runnable()) {
    std::vector<uint32_t> pixels(100, Untouched);
    RowConverter(colours, path).Convert(std::span(indexes).first(40), pixels);
    EXPECT_EQ(pixels[39], 0xFF070707u) << RowConverter::Name(path);
    EXPECT_EQ(pixels[40], Untouched) << RowConverter::Name(path);
    RowConverter(colours, path).Convert(indexes, std::span(pixels).first(70));
    EXPECT_EQ(pixels[69], 0xFF070707u) << RowConverter::Name(path);
    EXPECT_EQ(pixels[70], Untouched) << RowConverter::Name(path);
  }
}

TEST(RowConverter, KstvRowLoopPicksARunnableLoop) {
  const std::vector<Path> all = {Path::Portable, Path::Ssse3, Path::Avx2, Path::Vbmi};
  const std::vector<Path> noVbmi = {Path::Portable, Path::Ssse3, Path::Avx2};
  const std::vector<Path> none = {Path::Portable};
  struct Case {
    const char* label;
    const char* requested;
    const std::vector<Path>& runnable;
    Path loop;
    std::string note;  // a part of it
  };
  // clang-format off
  const Case cases[] = {
      {"unset: the fastest",        nullptr,     all,    Path::Vbmi,     ""},
      {"empty: the fastest",        "",          noVbmi, Path::Avx2,     ""},
      {"named and runnable",        "avx2",      all,    Path::Avx2,     ""},
      {"portable",                  "portable",  all,    Path::Portable, ""},
      {"ssse3",                     "ssse3",     noVbmi, Path::Ssse3,    ""},
      {"not runnable: the fastest", "vbmi",      noVbmi, Path::Avx2,     "cannot run the vbmi"},
      {"only portable runs",        "avx2",      none,   Path::Portable, "cannot run the avx2"},
      {"unknown name",              "avx512",    all,    Path::Vbmi,     "avx512 names no row"},
      {"names are lower case",      "AVX2",      noVbmi, Path::Avx2,     "AVX2 names no row"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const RowConverter::Choice choice = RowConverter::Choose(c.requested, c.runnable);
    EXPECT_EQ(RowConverter::Name(choice.Loop), RowConverter::Name(c.loop)) << c.label;
    if (c.note.empty())
      EXPECT_EQ(choice.Note, "") << c.label;
    else
      EXPECT_NE(choice.Note.find(c.note), std::string::npos) << c.label << ": " << choice.Note;
  }
}

TEST(RowConverter, RunnableLoopsStartWithPortableAndIncludeTheChosenOne) {
  const auto runnable = RowConverter::Runnable();
  ASSERT_FALSE(runnable.empty());
  EXPECT_EQ(runnable.front(), Path::Portable);
  EXPECT_TRUE(std::is_sorted(runnable.begin(), runnable.end()));
  EXPECT_NE(std::find(runnable.begin(), runnable.end(), RowConverter::Chosen().Loop),
            runnable.end());
}

}  // namespace
}  // namespace kstv
