#include "render/RowConverter.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KSTV_ROW_PERMUTES 1
#include <immintrin.h>
#endif

namespace kstv {

namespace {

// Eight pixels per step, the eight indexes read at once. About a cycle per
// pixel, one lookup and one store each: pairs of pixels written as 64-bit
// words, a local copy of the table, 16 pixels through a 64-byte buffer, all
// lookups before the stores, SSE2 unpacks and a 128 x 128 pair table built per
// call all measured the same or slower.
void ConvertPortable(const std::array<uint32_t, 256>& table, const uint8_t* indexes,
                     uint32_t* pixels, size_t count) {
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

#ifdef KSTV_ROW_PERMUTES
bool HasPermutes() {
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}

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

// Looks up each colour component in its 256-byte plane (two 128-byte permutes
// chosen by bit 7 of the index), then interleaves blue, green, red and 0xFF.
// Returns the pixels done, a multiple of 64.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t ConvertPermutes(
    const std::array<uint8_t, 3 * 256>& planes, const uint8_t* indexes, uint32_t* pixels,
    size_t count) {
  __m512i plane[3][4];
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 4; ++q) plane[c][q] = _mm512_loadu_si512(planes.data() + 256 * c + 64 * q);
  const __m512i order = _mm512_loadu_si512(Order.data());
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  size_t x = 0;
  for (; x + 64 <= count; x += 64) {
    // The zero-masking form: the plain one trips a false uninitialised warning.
    const __m512i index =
        _mm512_maskz_permutexvar_epi8(~__mmask64{0}, order, _mm512_loadu_si512(indexes + x));
    const __mmask64 upper = _mm512_movepi8_mask(index);
    __m512i part[3];
    for (int c = 0; c < 3; ++c)
      part[c] =
          _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(plane[c][0], index, plane[c][1]),
                                 _mm512_permutex2var_epi8(plane[c][2], index, plane[c][3]));
    const __m512i blueGreenLow = _mm512_unpacklo_epi8(part[0], part[1]);
    const __m512i blueGreenHigh = _mm512_unpackhi_epi8(part[0], part[1]);
    const __m512i redLow = _mm512_unpacklo_epi8(part[2], opaque);
    const __m512i redHigh = _mm512_unpackhi_epi8(part[2], opaque);
    _mm512_storeu_si512(pixels + x, _mm512_unpacklo_epi16(blueGreenLow, redLow));
    _mm512_storeu_si512(pixels + x + 16, _mm512_unpackhi_epi16(blueGreenLow, redLow));
    _mm512_storeu_si512(pixels + x + 32, _mm512_unpacklo_epi16(blueGreenHigh, redHigh));
    _mm512_storeu_si512(pixels + x + 48, _mm512_unpackhi_epi16(blueGreenHigh, redHigh));
  }
  return x;
}
#endif

}  // namespace

RowConverter::RowConverter(std::span<const uint32_t, 256> colours, Path path) {
  for (size_t i = 0; i < 256; ++i) {
    pixels_[i] = 0xFF000000u | colours[i];
    for (size_t c = 0; c < 3; ++c)
      planes_[256 * c + i] = static_cast<uint8_t>(colours[i] >> (8 * c));
  }
#ifdef KSTV_ROW_PERMUTES
  vectorised_ = path == Path::Fastest && HasPermutes();
#else
  (void)path;
#endif
}

void RowConverter::Convert(std::span<const uint8_t> indexes, std::span<uint32_t> pixels) const {
  const size_t count = std::min(indexes.size(), pixels.size());
  size_t done = 0;
#ifdef KSTV_ROW_PERMUTES
  if (vectorised_) done = ConvertPermutes(planes_, indexes.data(), pixels.data(), count);
#endif
  ConvertPortable(pixels_, indexes.data() + done, pixels.data() + done, count - done);
}

}  // namespace kstv
