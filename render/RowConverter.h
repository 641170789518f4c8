// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns rows of 8-bit colour indexes into opaque 32-bit pixels through one
// 256-entry colour table: the inner loop of SetDIBits. Four row loops give the
// same pixels at different speeds; KSTV_ROW_LOOP picks one for the process.
//
// - portable: one table lookup per pixel.
// - ssse3, avx2: 16 or 32 pixels a step, each colour component looked up with
//   byte shuffles in the 16-entry slice of every high nibble the row uses
//   (a row of the editor's pictures uses one to three); rows that use more
//   than two (ssse3) or four (avx2) take the portable loop, as fast there.
// - vbmi: 64 pixels a step through 128-byte table permutes (AVX-512 VBMI).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kstv {

class RowConverter {
 public:
  // The row loops, slowest first.
  enum class Path { Portable, Ssse3, Avx2, Vbmi };

  // The loop this process uses and, when KSTV_ROW_LOOP asked for another,
  // why it was not taken.
  struct Choice {
    Path Loop;
    std::string Note;  // empty when KSTV_ROW_LOOP is unset or was followed
  };

  // The loops this processor can run, slowest first; portable is always there.
  static std::span<const Path> Runnable();
  // The loop's name as KSTV_ROW_LOOP spells it: "portable", "ssse3", "avx2", "vbmi".
  static std::string_view Name(Path path);
  // The choice for a KSTV_ROW_LOOP value (nullptr: unset) among runnable loops
  // (slowest first): the named loop, else the fastest one.
  static Choice Choose(const char* requested, std::span<const Path> runnable);
  // KSTV_ROW_LOOP on this processor, read once per process.
  static const Choice& Chosen();

  // colours: entries in palette layout (red * 65536 + green * 256 + blue).
  // The process's loop, or `path`; a loop this processor cannot run gives the
  // fastest one it can run below it.
  explicit RowConverter(std::span<const uint32_t, 256> colours);
  RowConverter(std::span<const uint32_t, 256> colours, Path path);

  // pixels[x] = 0xFF000000 | colours[indexes[x]] for x below both sizes. The
  // spans must not overlap.
  void Convert(std::span<const uint8_t> indexes, std::span<uint32_t> pixels) const;

  // Convert for each row: the vbmi loop keeps its tables loaded from one row to
  // the next.
  struct Row {
    std::span<const uint8_t> Indexes;
    std::span<uint32_t> Pixels;
  };
  void ConvertRows(std::span<const Row> rows) const;

  // The loop Convert runs.
  Path Loop() const { return loop_; }

 private:
  std::array<uint32_t, 256> pixels_;     // the opaque pixel of each entry
  std::array<uint8_t, 3 * 256> planes_;  // blue, then green, then red of each entry
  Path loop_ = Path::Portable;
};

}  // namespace kstv
