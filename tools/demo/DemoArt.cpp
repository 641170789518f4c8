// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kstv::demo {

PixelArt::PixelArt(int widthTiles, int heightTiles)
    : width_(8 * widthTiles),
      height_(8 * heightTiles),
      pixels_(static_cast<size_t>(width_ * height_), 0) {}

uint8_t PixelArt::At(int x, int y) const {
  // Reads past the edge give 0, so Part and Tile can reach over the border and get blank pixels
  // there.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

void PixelArt::Set(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Only the low two bits are kept, so 5 is stored as 1 and 4 as 0. Every stored pixel thus fits
  // the two bit planes that Tile writes.
  pixels_[static_cast<size_t>(y * width_ + x)] = value & 3;
}

void PixelArt::Fill(int x0, int y0, int x1, int y1, uint8_t value) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, value);
}

void PixelArt::Span(int y, double cx, double half, uint8_t value) {
  // Distances run from the pixel centre at x + 0.5. With cx 8 and half 2 the centres 6.5 to 9.5
  // qualify, which sets x = 6..9, evenly about the line between pixels 7 and 8.
  for (int x = 0; x < width_; ++x)
    if (std::fabs(x + 0.5 - cx) <= half) Set(x, y, value);
}

void PixelArt::Disc(double cx, double cy, double radius, uint8_t value) {
  Where(
      [&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        return dx * dx + dy * dy <= radius * radius;
      },
      value);
}

void PixelArt::Rows(int x, int y, std::initializer_list<std::string_view> rows) {
  int row = y;
  for (std::string_view text : rows) {
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      const char c = text[static_cast<size_t>(i)];
      if (c == '.')
        Set(x + i, row, 0);
      else if (c >= '1' && c <= '3')
        Set(x + i, row, static_cast<uint8_t>(c - '0'));
    }
    ++row;
  }
}

void PixelArt::Outline(uint8_t inside, uint8_t outline, bool edges) {
  // Neighbours are judged on a copy. Tested on the live pixels, a freshly outlined pixel would
  // count as another value and the outline would spread on through the area.
  const std::vector<uint8_t> before = pixels_;
  auto old = [&](int x, int y) -> int {
    // No pixel holds -1, so with edges set the border always differs from inside; otherwise it
    // passes for inside and draws no line.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return edges ? -1 : inside;
    return before[static_cast<size_t>(y * width_ + x)];
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (old(x, y) == inside && (old(x - 1, y) != inside || old(x + 1, y) != inside ||
                                  old(x, y - 1) != inside || old(x, y + 1) != inside))
        Set(x, y, outline);
}

void PixelArt::Where(const std::function<bool(int, int)>& keep, uint8_t value) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (keep(x, y)) Set(x, y, value);
}

void PixelArt::MirrorLeftHalf() {
  // The width is a multiple of 8 and so even: no middle column is left over.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_ / 2; ++x) Set(width_ - 1 - x, y, At(x, y));
}

void PixelArt::Draw(const PixelArt& front, int x, int y) {
  for (int fy = 0; fy < front.height_; ++fy)
    for (int fx = 0; fx < front.width_; ++fx)
      if (const uint8_t v = front.At(fx, fy)) Set(x + fx, y + fy, v);
}

PixelArt PixelArt::Part(int col, int row, int widthTiles, int heightTiles) const {
  PixelArt part(widthTiles, heightTiles);
  for (int y = 0; y < part.height_; ++y)
    for (int x = 0; x < part.width_; ++x) part.Set(x, y, At(8 * col + x, 8 * row + y));
  return part;
}

Pattern PixelArt::Tile(int col, int row) const {
  Pattern pattern{};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const uint8_t v = At(8 * col + j, 8 * row + i);
      // The leftmost pixel goes to the highest bit. Value 2 at j = 3, i = 1 sets bit 0x10 in byte
      // 9 alone; value 3 would set it in byte 1 too.
      const uint8_t bit = static_cast<uint8_t>(0x80 >> j);
      if (v & 1) pattern[static_cast<size_t>(i)] |= bit;
      if (v & 2) pattern[static_cast<size_t>(8 + i)] |= bit;
    }
  return pattern;
}

PixelArt Picture(int widthTiles, int heightTiles, std::initializer_list<std::string_view> rows) {
  PixelArt art(widthTiles, heightTiles);
  // Only the widths are checked: missing rows stay 0, and rows below the picture are dropped by
  // Set.
  for (std::string_view row : rows)
    if (static_cast<int>(row.size()) != art.Width())
      throw std::logic_error("picture row of " + std::to_string(row.size()) +
                             " pixels: " + std::string(row));
  art.Rows(0, 0, rows);
  return art;
}

uint8_t Noise(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, so the hash is well defined for negative arguments too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<uint8_t>((h ^ (h >> 16)) & 0xFF);
}

double Smooth(int x, int y, int seed, int cell) {
  const int n = 16 / cell;
  // Grid values sit at cell centres. For x = 0 and cell 4, fx is -0.375, so x0 is -1 and tx 0.625:
  // a blend of columns -1 and 0.
  const double fx = (x + 0.5) / cell - 0.5, fy = (y + 0.5) / cell - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  // The remainder of a negative number is negative in C++, hence the added n: with n = 4, column
  // -1 becomes 3, which joins opposite edges.
  auto at = [&](int gx, int gy) { return Noise((gx % n + n) % n, (gy % n + n) % n, seed) / 255.0; };
  const double top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
  const double bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

void TileSheet::Add(const std::string& name, const PixelArt& art) {
  if (names_.count(name)) throw std::logic_error("tile picture \"" + name + "\" added twice");
  Entry entry{art.Width() / 8, art.Height() / 8, {}};
  for (int row = 0; row < entry.HeightTiles; ++row)
    for (int col = 0; col < entry.WidthTiles; ++col) {
      const Pattern pattern = art.Tile(col, row);
      // The search also covers tiles added earlier in this call, so repeats within one picture
      // share a number.
      auto it = std::find(patterns_.begin(), patterns_.end(), pattern);
      if (it == patterns_.end()) {
        // Only a new pattern needs room: a full sheet still takes pictures made of tiles it has.
        // Patterns added before the throw stay, but the name is not entered.
        if (Count() == capacity_) throw std::length_error("tile sheet full at \"" + name + "\"");
        it = patterns_.insert(patterns_.end(), pattern);
      }
      entry.Numbers.push_back(static_cast<uint8_t>(it - patterns_.begin()));
    }
  names_.emplace(name, std::move(entry));
}

uint8_t TileSheet::Tile(std::string_view name, int col, int row) const {
  const auto it = names_.find(name);
  if (it == names_.end() || col < 0 || row < 0 || col >= it->second.WidthTiles ||
      row >= it->second.HeightTiles)
    throw std::out_of_range("no tile (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") in picture \"" + std::string(name) + "\"");
  // Add stored the numbers row by row, so tile (1, 2) of a picture 3 tiles wide is at index 7.
  return it->second.Numbers[static_cast<size_t>(row * it->second.WidthTiles + col)];
}

std::vector<uint8_t> TileSheet::Bytes() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(capacity_) * 16, 0);
  for (size_t t = 0; t < patterns_.size(); ++t)
    for (size_t i = 0; i < 16; ++i) bytes[16 * t + i] = patterns_[t][i];
  return bytes;
}

}  // namespace kstv::demo
