// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel art drawn in code: 2-bit pictures (values 0..3) with a few drawing
// helpers, cut into 8 x 8 tiles in the NES pattern format and collected in a
// named tile sheet.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kstv::demo {

using Pattern = std::array<uint8_t, 16>;  // one 8 x 8 tile, two bit planes

// A picture of widthTiles x heightTiles tiles; every pixel starts at 0.
class PixelArt {
 public:
  PixelArt(int widthTiles, int heightTiles);

  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // Pixel value at (x, y); 0 outside the picture.
  uint8_t At(int x, int y) const;
  // Sets (x, y); ignored outside the picture.
  void Set(int x, int y, uint8_t value);
  // Rectangle with both corners included.
  void Fill(int x0, int y0, int x1, int y1, uint8_t value);
  // The pixels of row y whose centres lie within half of cx.
  void Span(int y, double cx, double half, uint8_t value);
  // Every pixel whose centre lies within radius of (cx, cy).
  void Disc(double cx, double cy, double radius, uint8_t value);
  // Rows of characters from (x, y): '.' is 0, '1'..'3' the values, ' ' leaves
  // the pixel as it is.
  void Rows(int x, int y, std::initializer_list<std::string_view> rows);
  // Pixels of value `inside` that touch a pixel of another value (or the
  // picture's edge when edges is set) become `outline`.
  void Outline(uint8_t inside, uint8_t outline, bool edges = false);
  // Pixels for which keep(x, y) holds get value.
  void Where(const std::function<bool(int, int)>& keep, uint8_t value);
  // Mirror image of the left half onto the right half.
  void MirrorLeftHalf();
  // The pixels of front other than 0 over this picture, front's top-left
  // pixel at (x, y).
  void Draw(const PixelArt& front, int x = 0, int y = 0);
  // The widthTiles x heightTiles tiles from tile (col, row) as a picture.
  PixelArt Part(int col, int row, int widthTiles, int heightTiles) const;

  // The tile at tile column col, tile row row in the NES pattern format.
  Pattern Tile(int col, int row) const;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// A picture given whole, row by row as for PixelArt::Rows; std::logic_error
// when a row is not as wide as the picture.
PixelArt Picture(int widthTiles, int heightTiles, std::initializer_list<std::string_view> rows);

// A deterministic hash of (x, y, seed) for textures: 0..255.
uint8_t Noise(int x, int y, int seed);

// A smooth field of 0..1 over a block of 16 x 16 pixels, from Noise on a grid
// of cells of the given size (a divisor of 16); it wraps at the block's edges.
double Smooth(int x, int y, int seed, int cell);

// Tiles numbered in the order added, each picture under a name. A tile equal
// to one already in the sheet is not added again: the picture shares it.
class TileSheet {
 public:
  explicit TileSheet(int capacity) : capacity_(capacity) {}

  // Appends the new tiles of art row by row; std::length_error when the sheet
  // is full.
  void Add(const std::string& name, const PixelArt& art);
  // Tile number of tile (col, row) of the picture name; std::out_of_range when
  // there is no such picture or tile.
  uint8_t Tile(std::string_view name, int col = 0, int row = 0) const;
  int Count() const { return static_cast<int>(patterns_.size()); }
  int Capacity() const { return capacity_; }
  // capacity * 16 bytes: the patterns, zero where nothing was added.
  std::vector<uint8_t> Bytes() const;

 private:
  struct Entry {
    int WidthTiles, HeightTiles;
    std::vector<uint8_t> Numbers;  // tile number of each tile, row by row
  };
  int capacity_;
  std::vector<Pattern> patterns_;
  std::map<std::string, Entry, std::less<>> names_;
};

}  // namespace kstv::demo
