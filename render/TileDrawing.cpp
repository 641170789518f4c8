// SPDX-License-Identifier: GPL-3.0-or-later
// Tiles and sprites from 16-byte NES patterns (two bit planes, bit 7 leftmost).
// A pattern row is expanded to its eight pixel values at once, one per byte, so
// a tile that lies wholly inside the buffer costs one 8-byte write per
// destination row and scale; only tiles that reach past either end of the
// buffer are written pixel by pixel with the index check.
#include <algorithm>
#include <array>
#include <cstring>

#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr uint64_t EachByte = 0x0101010101010101;

// Spread[0][b]: byte j is bit 7 - j of b (bit 7 leftmost); Spread[1][b], for a
// mirrored row: byte j is bit j.
constexpr std::array<std::array<uint64_t, 256>, 2> MakeSpread() {
  std::array<std::array<uint64_t, 256>, 2> spread{};
  for (int b = 0; b < 256; ++b)
    for (int j = 0; j < 8; ++j) {
      spread[0][b] |= static_cast<uint64_t>((b >> (7 - j)) & 1) << (8 * j);
      spread[1][b] |= static_cast<uint64_t>((b >> j) & 1) << (8 * j);
    }
  return spread;
}
constexpr auto Spread = MakeSpread();

// Bytes b0..b3 of x as b0 b0 b1 b1 b2 b2 b3 b3: a row at scale 2.
constexpr uint64_t DoubleBytes(uint64_t x) {
  x &= 0xFFFFFFFF;
  x = (x | x << 16) & 0x0000FFFF0000FFFF;
  x = (x | x << 8) & 0x00FF00FF00FF00FF;
  return x | x << 8;
}

// Doubled[h][b]: Spread[h][b] at scale 2, its left and right eight bytes; a
// lookup in place of DoubleBytes made the Tile Table's tiles a third faster.
struct DoubledBits {
  uint64_t Left, Right;
};
constexpr std::array<std::array<DoubledBits, 256>, 2> MakeDoubled() {
  std::array<std::array<DoubledBits, 256>, 2> doubled{};
  for (size_t h = 0; h < 2; ++h)
    for (size_t b = 0; b < 256; ++b)
      doubled[h][b] = {DoubleBytes(Spread[h][b]), DoubleBytes(Spread[h][b] >> 32)};
  return doubled;
}
constexpr auto Doubled = MakeDoubled();

uint64_t Load(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// Destination row i of a tile: the values (0..3) of its 8 columns, byte 0
// leftmost, and 0xFF in every byte whose value is not 0.
struct PatternRow {
  uint64_t Values;
  uint64_t Opaque;
};

PatternRow RowOf(std::span<const uint8_t> pattern, int i, bool vflip, bool hflip) {
  const int source = vflip ? 7 - i : i;
  const uint8_t lo = pattern[source], hi = pattern[8 + source];
  const auto& spread = Spread[hflip ? 1 : 0];
  return {spread[lo] | spread[hi] << 1, spread[lo | hi] * 0xFF};
}

// Destination row i of a tile at scale 2, as two PatternRows of eight pixels.
struct DoubledRow {
  PatternRow Left, Right;
};

DoubledRow DoubledRowOf(std::span<const uint8_t> pattern, int i, bool vflip, bool hflip) {
  const int source = vflip ? 7 - i : i;
  const uint8_t lo = pattern[source], hi = pattern[8 + source];
  const auto& doubled = Doubled[hflip ? 1 : 0];
  const DoubledBits low = doubled[lo], high = doubled[hi], any = doubled[lo | hi];
  return {{low.Left | high.Left << 1, any.Left * 0xFF},
          {low.Right | high.Right << 1, any.Right * 0xFF}};
}

struct Placement {
  int64_t W;
  int64_t X, Y, Scale;
  bool VFlip, HFlip;
};

// The writers: Chunk(index, values, opaque) for 8 pixels known to lie in the
// buffer, Pixel(index, value) for one pixel whose index has been checked.

// The whole tile at scale 1 or 2, known to lie in the buffer: one or two
// chunks per destination row, starting at index first.
template <class Writer>
void WriteTileFast(std::span<const uint8_t> pattern, const Placement& at, size_t first,
                   Writer& writer) {
  const auto w = static_cast<size_t>(at.W);
  size_t index = first;
  for (int i = 0; i < 8; ++i) {
    if (at.Scale == 1) {
      const PatternRow row = RowOf(pattern, i, at.VFlip, at.HFlip);
      writer.Chunk(index, row.Values, row.Opaque);
      index += w;
      continue;
    }
    const DoubledRow row = DoubledRowOf(pattern, i, at.VFlip, at.HFlip);
    for (int k = 0; k < 2; ++k, index += w) {
      writer.Chunk(index, row.Left.Values, row.Left.Opaque);
      writer.Chunk(index + 8, row.Right.Values, row.Right.Opaque);
    }
  }
}

// Destination row i pixel by pixel, skipping indexes outside 0..size-1.
template <class Writer>
void WriteRowChecked(const PatternRow& row, const Placement& at, int64_t top, int64_t size,
                     Writer& writer) {
  for (int j = 0; j < 8; ++j) {
    const auto value = static_cast<uint8_t>(row.Values >> (8 * j));
    for (int64_t k = 0; k < at.Scale; ++k)
      for (int64_t l = 0; l < at.Scale; ++l) {
        const int64_t index = at.W * (top + k) + at.X + at.Scale * j + l;
        if (index >= 0 && index < size) writer.Pixel(static_cast<size_t>(index), value);
      }
  }
}

template <class Writer>
void DrawPattern(std::span<const uint8_t> pattern, const Placement& at, int64_t size,
                 Writer& writer) {
  if (at.Scale <= 0) return;
  const int64_t side = 8 * at.Scale;
  const int64_t first = at.W * at.Y + at.X;
  const int64_t last = at.W * (at.Y + side - 1) + at.X + side - 1;
  // Rows that overlap (W below the tile's width) keep the pixel-by-pixel order.
  if ((at.Scale == 1 || at.Scale == 2) && at.W >= side && first >= 0 && last < size) {
    WriteTileFast(pattern, at, static_cast<size_t>(first), writer);
    return;
  }
  for (int i = 0; i < 8; ++i)
    WriteRowChecked(RowOf(pattern, i, at.VFlip, at.HFlip), at, at.Y + at.Scale * i, size, writer);
}

// Opaque: every pixel takes base + value.
struct TileWriter {
  uint8_t* Target;
  uint8_t Base;
  void Chunk(size_t index, uint64_t values, uint64_t) {
    Store(Target + index, values + Base * EachByte);
  }
  void Pixel(size_t index, uint8_t value) { Target[index] = static_cast<uint8_t>(Base + value); }
};

// Value 0 transparent.
struct SpriteWriter {
  uint8_t* Target;
  uint8_t Base;
  void Chunk(size_t index, uint64_t values, uint64_t opaque) {
    const uint64_t old = Load(Target + index);
    Store(Target + index, (old & ~opaque) | ((values + Base * EachByte) & opaque));
  }
  void Pixel(size_t index, uint8_t value) {
    if (value != 0) Target[index] = static_cast<uint8_t>(Base + value);
  }
};

// The pixels a sprite covers, copied back from the clean source.
struct EraseWriter {
  uint8_t* Target;
  const uint8_t* Source;
  void Chunk(size_t index, uint64_t, uint64_t opaque) {
    const uint64_t old = Load(Target + index);
    Store(Target + index, (old & ~opaque) | (Load(Source + index) & opaque));
  }
  void Pixel(size_t index, uint8_t value) {
    if (value != 0) Target[index] = Source[index];
  }
};

// Colour 4 * palette + value; the palette wraps into the 256 colour indexes.
uint8_t BaseOf(int palette) { return static_cast<uint8_t>(4 * static_cast<unsigned>(palette)); }

int64_t Size(const Surface& surface) { return static_cast<int64_t>(surface.Pixels.size()); }

}  // namespace

void DrawTile(Surface& surface, Pattern pattern, int palette, int x, int y, int scale) {
  TileWriter writer{surface.Pixels.data(), BaseOf(palette)};
  DrawPattern(pattern, {surface.W(), x, y, scale, false, false}, Size(surface), writer);
}

void DrawSprite(Surface& surface, Pattern pattern, int palette, int x, int y, int scale, int vflip,
                int hflip) {
  SpriteWriter writer{surface.Pixels.data(), BaseOf(palette)};
  DrawPattern(pattern, {surface.W(), x, y, scale, vflip != 0, hflip != 0}, Size(surface), writer);
}

void EraseSprite(Surface& destination, const Surface& source, Pattern pattern, int x, int y,
                 int scale, int vflip, int hflip) {
  EraseWriter writer{destination.Pixels.data(), source.Pixels.data()};
  DrawPattern(pattern, {destination.W(), x, y, scale, vflip != 0, hflip != 0},
              std::min(Size(destination), Size(source)), writer);
}

}  // namespace kstv
