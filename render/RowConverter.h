#pragma once
// Turns rows of 8-bit colour indexes into opaque 32-bit pixels through one
// 256-entry colour table: the inner loop of SetDIBits. A table lookup per
// pixel, or, where the processor has 64-byte table permutes, 64 pixels a step.
#include <array>
#include <cstdint>
#include <span>

namespace kstv {

class RowConverter {
 public:
  enum class Path { Fastest, Portable };

  // colours: entries in palette layout (red * 65536 + green * 256 + blue).
  explicit RowConverter(std::span<const uint32_t, 256> colours, Path path = Path::Fastest);

  // pixels[x] = 0xFF000000 | colours[indexes[x]] for x below both sizes.
  void Convert(std::span<const uint8_t> indexes, std::span<uint32_t> pixels) const;

  // Whether Convert uses the 64-pixel steps.
  bool Vectorised() const { return vectorised_; }

 private:
  std::array<uint32_t, 256> pixels_;     // the opaque pixel of each entry
  std::array<uint8_t, 3 * 256> planes_;  // blue, then green, then red of each entry
  bool vectorised_ = false;
};

}  // namespace kstv
