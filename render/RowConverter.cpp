// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RowConverter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KSTV_ROW_SHUFFLES 1
#include <immintrin.h>
#endif

namespace kstv {

namespace {

using Path = RowConverter::Path;
using Row = RowConverter::Row;
using Planes = std::array<uint8_t, 3 * 256>;

// The pixels a row converts.
constexpr size_t CountOf(const Row& row) { return std::min(row.Indexes.size(), row.Pixels.size()); }

constexpr std::array<std::pair<Path, std::string_view>, 4> PathNames = {{
    {Path::Portable, "portable"},
    {Path::Ssse3, "ssse3"},
    {Path::Avx2, "avx2"},
    {Path::Vbmi, "vbmi"},
}};

// Eight pixels per step, the eight indexes read at once. About a cycle per
// pixel, one lookup and one store each: pairs of pixels written as 64-bit
// words, a local copy of the table, 16 pixels through a 64-byte buffer, all
// lookups before the stores, SSE2 unpacks and a 128 x 128 pair table built per
// call all measured the same or slower.
// Inlined: a call from the vector loops would save and restore their tables.
[[gnu::always_inline]] inline void ConvertPortable(const std::array<uint32_t, 256>& table,
                                                   const uint8_t* indexes, uint32_t* pixels,
                                                   size_t count) {
  size_t x = 0;
  for (; x + 8 <= count; x += 8) {
    uint64_t eight;
    std::memcpy(&eight, indexes + x, sizeof eight);
    // Spelt out: as a loop the compiler vectorises it into something slower.
    pixels[x] = table[eight & 0xFF];
    pixels[x + 1] = table[(eight >> 8) & 0xFF];
    pixels[x + 2] = table[(eight >> 16) & 0xFF];
    pixels[x + 3] = table[(eight >> 24) & 0xFF];
    pixels[x + 4] = table[(eight >> 32) & 0xFF];
    pixels[x + 5] = table[(eight >> 40) & 0xFF];
    pixels[x + 6] = table[(eight >> 48) & 0xFF];
    pixels[x + 7] = table[eight >> 56];
  }
  for (; x < count; ++x) pixels[x] = table[indexes[x]];
}

// The high nibbles set in a mask of 16 bits, lowest first.
struct Nibbles {
  std::array<uint8_t, 16> High{};
  int Count = 0;
};

Nibbles NibblesOf(uint32_t mask) {
  Nibbles used;
  for (; mask != 0; mask &= mask - 1)
    used.High[static_cast<size_t>(used.Count++)] = static_cast<uint8_t>(std::countr_zero(mask));
  return used;
}

#ifdef KSTV_ROW_SHUFFLES

// Each step looks every colour component up in the 16-byte slice of its plane
// for each high nibble the row uses: a byte shuffle by the low nibble, zeroed
// (bit 7 of the selector) where the pixel's high nibble is another, the results
// ORed. A 32-pixel step costs seven shuffles to reorder and interleave, and per
// nibble an XOR and a saturating add for the selector and three shuffles and
// ORs; a comparison and three blends per nibble measured the same. The row's
// nibbles are found first (two shuffles of one-bit tables per step), then the
// kernel made for their number runs with every slice in a register: one kernel
// looping over the nibbles took half as long again.
//
// Measured on 257 x 258 pictures, as a share of the portable loop's time: avx2
// 0.47 with one nibble, 0.57, 0.75, 0.83, then 1.07 with five; ssse3 0.76,
// 0.94, then 1.14 with three. More nibbles than these take the portable loop.
constexpr int MaxAvx2Nibbles = 4;
constexpr int MaxSsse3Nibbles = 2;

// The pixels from the row's start that a loop of `step`-pixel steps converts:
// whole steps, and the rest when it is half a step or more (the last step moved
// back to end with the row). A shorter rest is as fast in the portable loop.
constexpr size_t StepSpan(size_t count, size_t step) {
  const size_t rest = count % step;
  return count < step ? 0 : rest >= step / 2 ? count : count - rest;
}

// The kernel for one number of high nibbles, over rows that all use `used`:
// steps over each row's StepSpan.
using ShuffleRows = void (*)(const Planes& planes, const Nibbles& used, std::span<const Row> rows);

// Bit h of the 16-bit mask of high nibbles, split over two shuffle tables: the
// byte of nibble h is 1 << h in the first for h < 8, 1 << (h - 8) in the second.
constexpr std::array<uint8_t, 16> LowNibbleBits = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr std::array<uint8_t, 16> HighNibbleBits = {0, 0, 0, 0, 0,  0,  0,  0,
                                                    1, 2, 4, 8, 16, 32, 64, 128};

// Bit 7 of a selector byte where its high nibble is not the one XORed away.
constexpr char OtherNibble = 0x70;

__attribute__((target("ssse3"), always_inline)) inline __m128i Load128(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}
__attribute__((target("avx2"), always_inline)) inline __m256i Broadcast128(const uint8_t* bytes) {
  return _mm256_broadcastsi128_si256(Load128(bytes));
}

// Inlined, so that the AVX2 caller runs it in its own encoding.
__attribute__((target("ssse3"), always_inline)) inline uint32_t FoldNibbleBits(__m128i low,
                                                                               __m128i high) {
  __m128i words = _mm_or_si128(_mm_unpacklo_epi8(low, high), _mm_unpackhi_epi8(low, high));
  words = _mm_or_si128(words, _mm_srli_si128(words, 8));
  words = _mm_or_si128(words, _mm_srli_si128(words, 4));
  words = _mm_or_si128(words, _mm_srli_si128(words, 2));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(words)) & 0xFFFF;
}

// Converts each row: its StepSpan with the kernel for the number of high
// nibbles it uses, consecutive rows of the same nibbles in one call (their
// slices loaded once); the rest, and rows of too many nibbles, by lookups.
void ConvertShuffled(std::span<const ShuffleRows> kernels,
                     uint32_t (*highNibbles)(const uint8_t*, size_t), size_t step,
                     const Planes& planes, const std::array<uint32_t, 256>& table,
                     std::span<const Row> rows) {
  size_t first = 0;  // of the run of rows that use runMask
  uint32_t runMask = 0;
  auto convertRun = [&](size_t end) {
    if (runMask == 0 || first == end) return;
    const Nibbles used = NibblesOf(runMask);
    kernels[static_cast<size_t>(used.Count - 1)](planes, used, rows.subspan(first, end - first));
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    const size_t count = CountOf(rows[r]);
    const size_t span = StepSpan(count, step);
    uint32_t mask = span > 0 ? highNibbles(rows[r].Indexes.data(), span) : 0;
    if (static_cast<size_t>(std::popcount(mask)) > kernels.size()) mask = 0;
    if (mask != runMask) {
      convertRun(r);
      first = r;
      runMask = mask;
    }
    const size_t done = mask != 0 ? span : 0;
    ConvertPortable(table, rows[r].Indexes.data() + done, rows[r].Pixels.data() + done,
                    count - done);
  }
  convertRun(rows.size());
}

__attribute__((target("ssse3"))) uint32_t HighNibblesSsse3(const uint8_t* indexes, size_t count) {
  const __m128i lowBits = Load128(LowNibbleBits.data());
  const __m128i highBits = Load128(HighNibbleBits.data());
  const __m128i nibble = _mm_set1_epi8(0x0F);
  __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();
  for (size_t x = 0, last = count - 16;; x = std::min(x + 16, last)) {
    const __m128i hi = _mm_and_si128(_mm_srli_epi16(Load128(indexes + x), 4), nibble);
    low = _mm_or_si128(low, _mm_shuffle_epi8(lowBits, hi));
    high = _mm_or_si128(high, _mm_shuffle_epi8(highBits, hi));
    if (x == last) break;
  }
  return FoldNibbleBits(low, high);
}

template <int K>
__attribute__((target("ssse3"))) void ShuffleRowsSsse3(const Planes& planes, const Nibbles& used,
                                                       std::span<const Row> rows) {
  __m128i key[K], blueSlice[K], greenSlice[K], redSlice[K];
  for (size_t n = 0; n < K; ++n) {
    const size_t high = used.High[n];
    key[n] = _mm_set1_epi8(static_cast<char>(high << 4));
    blueSlice[n] = Load128(planes.data() + 16 * high);
    greenSlice[n] = Load128(planes.data() + 256 + 16 * high);
    redSlice[n] = Load128(planes.data() + 512 + 16 * high);
  }
  const __m128i other = _mm_set1_epi8(OtherNibble);
  const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xFF));
  for (const Row& row : rows) {
    const uint8_t* indexes = row.Indexes.data();
    uint32_t* pixels = row.Pixels.data();
    for (size_t x = 0, last = StepSpan(CountOf(row), 16) - 16;; x = std::min(x + 16, last)) {
      const __m128i index = Load128(indexes + x);
      __m128i blue = _mm_setzero_si128(), green = blue, red = blue;
      for (size_t n = 0; n < K; ++n) {
        const __m128i select = _mm_adds_epu8(_mm_xor_si128(index, key[n]), other);
        blue = _mm_or_si128(blue, _mm_shuffle_epi8(blueSlice[n], select));
        green = _mm_or_si128(green, _mm_shuffle_epi8(greenSlice[n], select));
        red = _mm_or_si128(red, _mm_shuffle_epi8(redSlice[n], select));
      }
      const __m128i blueGreenLow = _mm_unpacklo_epi8(blue, green);
      const __m128i blueGreenHigh = _mm_unpackhi_epi8(blue, green);
      const __m128i redLow = _mm_unpacklo_epi8(red, opaque);
      const __m128i redHigh = _mm_unpackhi_epi8(red, opaque);
      auto* out = reinterpret_cast<__m128i*>(pixels + x);
      _mm_storeu_si128(out, _mm_unpacklo_epi16(blueGreenLow, redLow));
      _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blueGreenLow, redLow));
      _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blueGreenHigh, redHigh));
      _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blueGreenHigh, redHigh));
      if (x == last) break;
    }
  }
}

__attribute__((target("avx2"))) uint32_t HighNibblesAvx2(const uint8_t* indexes, size_t count) {
  const __m256i lowBits = Broadcast128(LowNibbleBits.data());
  const __m256i highBits = Broadcast128(HighNibbleBits.data());
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
  for (size_t x = 0, last = count - 32;; x = std::min(x + 32, last)) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indexes + x));
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(index, 4), nibble);
    low = _mm256_or_si256(low, _mm256_shuffle_epi8(lowBits, hi));
    high = _mm256_or_si256(high, _mm256_shuffle_epi8(highBits, hi));
    if (x == last) break;
  }
  return FoldNibbleBits(
      _mm_or_si128(_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1)),
      _mm_or_si128(_mm256_castsi256_si128(high), _mm256_extracti128_si256(high, 1)));
}

// As ShuffleRowsSsse3, 32 pixels a step. The byte and word interleaves stay
// inside 128-bit lanes, so the indexes are first reordered in groups of four to
// make the four stores come out in pixel order.
template <int K>
__attribute__((target("avx2"))) void ShuffleRowsAvx2(const Planes& planes, const Nibbles& used,
                                                     std::span<const Row> rows) {
  __m256i key[K], blueSlice[K], greenSlice[K], redSlice[K];
  for (size_t n = 0; n < K; ++n) {
    const size_t high = used.High[n];
    key[n] = _mm256_set1_epi8(static_cast<char>(high << 4));
    blueSlice[n] = Broadcast128(planes.data() + 16 * high);
    greenSlice[n] = Broadcast128(planes.data() + 256 + 16 * high);
    redSlice[n] = Broadcast128(planes.data() + 512 + 16 * high);
  }
  const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i other = _mm256_set1_epi8(OtherNibble);
  const __m256i opaque = _mm256_set1_epi8(static_cast<char>(0xFF));
  for (const Row& row : rows) {
    const uint8_t* indexes = row.Indexes.data();
    uint32_t* pixels = row.Pixels.data();
    for (size_t x = 0, last = StepSpan(CountOf(row), 32) - 32;; x = std::min(x + 32, last)) {
      const __m256i index = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indexes + x)), order);
      __m256i blue = _mm256_setzero_si256(), green = blue, red = blue;
      for (size_t n = 0; n < K; ++n) {
        const __m256i select = _mm256_adds_epu8(_mm256_xor_si256(index, key[n]), other);
        blue = _mm256_or_si256(blue, _mm256_shuffle_epi8(blueSlice[n], select));
        green = _mm256_or_si256(green, _mm256_shuffle_epi8(greenSlice[n], select));
        red = _mm256_or_si256(red, _mm256_shuffle_epi8(redSlice[n], select));
      }
      const __m256i blueGreenLow = _mm256_unpacklo_epi8(blue, green);
      const __m256i blueGreenHigh = _mm256_unpackhi_epi8(blue, green);
      const __m256i redLow = _mm256_unpacklo_epi8(red, opaque);
      const __m256i redHigh = _mm256_unpackhi_epi8(red, opaque);
      auto* out = reinterpret_cast<__m256i*>(pixels + x);
      _mm256_storeu_si256(out, _mm256_unpacklo_epi16(blueGreenLow, redLow));
      _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi16(blueGreenLow, redLow));
      _mm256_storeu_si256(out + 2, _mm256_unpacklo_epi16(blueGreenHigh, redHigh));
      _mm256_storeu_si256(out + 3, _mm256_unpackhi_epi16(blueGreenHigh, redHigh));
      if (x == last) break;
    }
  }
}

template <size_t... K>
constexpr std::array<ShuffleRows, sizeof...(K)> Ssse3Kernels(std::index_sequence<K...>) {
  return {&ShuffleRowsSsse3<static_cast<int>(K) + 1>...};
}
template <size_t... K>
constexpr std::array<ShuffleRows, sizeof...(K)> Avx2Kernels(std::index_sequence<K...>) {
  return {&ShuffleRowsAvx2<static_cast<int>(K) + 1>...};
}
// Kernel n - 1 converts rows with n high nibbles.
constexpr auto Ssse3Rows = Ssse3Kernels(std::make_index_sequence<MaxSsse3Nibbles>{});
constexpr auto Avx2Rows = Avx2Kernels(std::make_index_sequence<MaxAvx2Nibbles>{});

// Source order that makes the in-lane byte and word interleaves below come out
// as pixels in order: lane L, group j of the result holds pixels 16 j + 4 L.
constexpr std::array<uint8_t, 64> InterleaveOrder() {
  std::array<uint8_t, 64> order{};
  for (int lane = 0; lane < 4; ++lane)
    for (int group = 0; group < 4; ++group)
      for (int i = 0; i < 4; ++i)
        order[16 * lane + 4 * group + i] = static_cast<uint8_t>(16 * group + 4 * lane + i);
  return order;
}
constexpr std::array<uint8_t, 64> Order = InterleaveOrder();

// Each colour component's 256-byte plane in four registers, and Order.
struct PermuteTables {
  __m512i Plane[3][4];
  __m512i Order;
};

// The store mask of quarter q of a step from the mask of its pixels.
constexpr __mmask16 Quarter(uint64_t kept, int q) {
  return static_cast<__mmask16>(kept >> (16 * q));
}

// Looks up each colour component in its plane (two 128-byte permutes chosen by
// bit 7 of the index), then interleaves blue, green, red and 0xFF. `left`
// pixels: 64, or fewer in the last step of a row, which loads and stores only
// those.
template <bool Whole>
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void PermuteStep(
    const PermuteTables& tables, const uint8_t* indexes, uint32_t* pixels, size_t left) {
  const uint64_t kept = Whole ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
  // The zero-masking form: the plain one trips a false uninitialised warning.
  const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, tables.Order,
                                                      _mm512_maskz_loadu_epi8(kept, indexes));
  const __mmask64 upper = _mm512_movepi8_mask(index);
  __m512i part[3];
  for (int c = 0; c < 3; ++c) {
    const auto& plane = tables.Plane[c];
    part[c] = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(plane[0], index, plane[1]),
                                     _mm512_permutex2var_epi8(plane[2], index, plane[3]));
  }
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  const __m512i blueGreenLow = _mm512_unpacklo_epi8(part[0], part[1]);
  const __m512i blueGreenHigh = _mm512_unpackhi_epi8(part[0], part[1]);
  const __m512i redLow = _mm512_unpacklo_epi8(part[2], opaque);
  const __m512i redHigh = _mm512_unpackhi_epi8(part[2], opaque);
  // Pixel i of the step lands in quarter i / 16.
  _mm512_mask_storeu_epi32(pixels, Quarter(kept, 0), _mm512_unpacklo_epi16(blueGreenLow, redLow));
  _mm512_mask_storeu_epi32(pixels + 16, Quarter(kept, 1),
                           _mm512_unpackhi_epi16(blueGreenLow, redLow));
  _mm512_mask_storeu_epi32(pixels + 32, Quarter(kept, 2),
                           _mm512_unpacklo_epi16(blueGreenHigh, redHigh));
  _mm512_mask_storeu_epi32(pixels + 48, Quarter(kept, 3),
                           _mm512_unpackhi_epi16(blueGreenHigh, redHigh));
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline PermuteTables
LoadPermuteTables(const Planes& planes) {
  PermuteTables tables;
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 4; ++q)
      tables.Plane[c][q] = _mm512_loadu_si512(planes.data() + 256 * c + 64 * q);
  tables.Order = _mm512_loadu_si512(Order.data());
  return tables;
}

// A rest of a quarter step or more in one step that loads and stores only its
// pixels.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), noinline)) void PermuteRest(
    const Planes& planes, const uint8_t* indexes, uint32_t* pixels, size_t rest) {
  PermuteStep<false>(LoadPermuteTables(planes), indexes, pixels, rest);
}

// Every row: its whole steps with the tables loaded once for all rows (loaded
// per row, a 257 x 258 picture took a fifth longer), a shorter rest by lookups.
// Returns whether a row has a longer rest, left for PermuteRest: calling it
// here would save and reload the tables around every call.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool ConvertPermutes(
    const Planes& planes, const std::array<uint32_t, 256>& table, std::span<const Row> rows) {
  const PermuteTables tables = LoadPermuteTables(planes);
  bool restsLeft = false;
  for (const Row& row : rows) {
    const size_t count = CountOf(row);
    const uint8_t* indexes = row.Indexes.data();
    uint32_t* pixels = row.Pixels.data();
    size_t x = 0;
    for (; x + 64 <= count; x += 64) PermuteStep<true>(tables, indexes + x, pixels + x, 64);
    if (count - x >= 16)
      restsLeft = true;
    else if (x < count)
      ConvertPortable(table, indexes + x, pixels + x, count - x);
  }
  return restsLeft;
}

void ConvertPermuteRests(const Planes& planes, std::span<const Row> rows) {
  for (const Row& row : rows) {
    const size_t count = CountOf(row);
    const size_t steps = count - count % 64;
    if (count - steps >= 16)
      PermuteRest(planes, row.Indexes.data() + steps, row.Pixels.data() + steps, count - steps);
  }
}

std::vector<Path> RunnablePaths() {
  std::vector<Path> paths = {Path::Portable};
  if (__builtin_cpu_supports("ssse3")) paths.push_back(Path::Ssse3);
  if (__builtin_cpu_supports("avx2")) paths.push_back(Path::Avx2);
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
    paths.push_back(Path::Vbmi);
  return paths;
}

#else

std::vector<Path> RunnablePaths() { return {Path::Portable}; }

#endif

}  // namespace

std::span<const Path> RowConverter::Runnable() {
  static const std::vector<Path> paths = RunnablePaths();
  return paths;
}

std::string_view RowConverter::Name(Path path) {
  for (const auto& [p, name] : PathNames)
    if (p == path) return name;
  return "?";
}

RowConverter::Choice RowConverter::Choose(const char* requested, std::span<const Path> runnable) {
  const Path fastest = runnable.empty() ? Path::Portable : runnable.back();
  if (requested == nullptr || *requested == '\0') return {fastest, {}};
  const std::string asked(requested);
  const auto named = std::find_if(PathNames.begin(), PathNames.end(),
                                  [&](const auto& entry) { return entry.second == asked; });
  if (named == PathNames.end())
    return {fastest, "KSTV_ROW_LOOP=" + asked + " names no row loop (portable, ssse3, avx2, vbmi)"};
  if (std::find(runnable.begin(), runnable.end(), named->first) == runnable.end())
    return {fastest, "this processor cannot run the " + asked + " row loop"};
  return {named->first, {}};
}

const RowConverter::Choice& RowConverter::Chosen() {
  static const Choice choice = Choose(std::getenv("KSTV_ROW_LOOP"), Runnable());
  return choice;
}

RowConverter::RowConverter(std::span<const uint32_t, 256> colours)
    : RowConverter(colours, Chosen().Loop) {}

RowConverter::RowConverter(std::span<const uint32_t, 256> colours, Path path) {
  for (size_t i = 0; i < 256; ++i) {
    pixels_[i] = 0xFF000000u | colours[i];
    for (size_t c = 0; c < 3; ++c)
      planes_[256 * c + i] = static_cast<uint8_t>(colours[i] >> (8 * c));
  }
  for (const Path runnable : Runnable())
    if (runnable <= path) loop_ = runnable;
}

void RowConverter::Convert(std::span<const uint8_t> indexes, std::span<uint32_t> pixels) const {
  const Row row{indexes, pixels};
  ConvertRows({&row, 1});
}

void RowConverter::ConvertRows(std::span<const Row> rows) const {
  switch (loop_) {
#ifdef KSTV_ROW_SHUFFLES
    case Path::Vbmi:
      if (ConvertPermutes(planes_, pixels_, rows)) ConvertPermuteRests(planes_, rows);
      return;
    case Path::Avx2:
      return ConvertShuffled(Avx2Rows, HighNibblesAvx2, 32, planes_, pixels_, rows);
    case Path::Ssse3:
      return ConvertShuffled(Ssse3Rows, HighNibblesSsse3, 16, planes_, pixels_, rows);
#endif
    default:
      for (const Row& row : rows)
        ConvertPortable(pixels_, row.Indexes.data(), row.Pixels.data(), CountOf(row));
  }
}

}  // namespace kstv
