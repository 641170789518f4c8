// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each colour entry lies in the indexes a picture shows: the offsets of
// its pixels (row * width + column, ascending) and the rows that hold it.
// When only colour entries change, as at a palette tick, the pixels of those
// entries are the only ones a conversion of every row would change.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kstv {

class EntryPixels {
 public:
  // From height rows of width indexes.
  void Build(std::span<const uint8_t> indexes, int width, int height);
  void Clear();
  bool Built() const { return built_; }

  // Offsets of entry's pixels, ascending.
  std::span<const uint32_t> Offsets(uint8_t entry) const;
  // Rows 64 word .. 64 word + 63 that hold entry: bit r of the result for row
  // 64 word + r.
  uint64_t RowBits(uint8_t entry, int word) const;
  // The words of RowBits: one per 64 rows.
  int RowWords() const { return rowWords_; }

 private:
  std::vector<uint32_t> offsets_;
  std::array<uint32_t, 257> starts_{};  // entry e's offsets: [starts_[e], starts_[e + 1])
  std::vector<uint64_t> rows_;          // rowWords_ x 256: entry e's word w at 256 w + e
  int rowWords_ = 0;
  bool built_ = false;
};

}  // namespace kstv
