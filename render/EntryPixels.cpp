// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/EntryPixels.h"

#include <algorithm>

namespace kstv {

// A counting sort of pixel offsets by entry: one pass counts, running sums give each entry its
// range, a second pass fills the ranges. Only whole rows present in indexes are used; a zero or
// negative size gives empty ranges.
void EntryPixels::Build(std::span<const uint8_t> indexes, int width, int height) {
  const size_t w = static_cast<size_t>(std::max(width, 0));
  const size_t h = std::min(static_cast<size_t>(std::max(height, 0)), w ? indexes.size() / w : 0);
  rowWords_ = static_cast<int>((h + 63) / 64);
  rows_.assign(256 * static_cast<size_t>(rowWords_), 0);
  std::array<uint32_t, 256> counts{};
  std::array<uint8_t, 256> seen{};
  for (size_t r = 0; r < h; ++r) {
    const uint8_t* row = indexes.data() + r * w;
    for (size_t x = 0; x < w; ++x) {
      ++counts[row[x]];
      seen[row[x]] = 1;
    }
    uint64_t* word = rows_.data() + 256 * (r / 64);
    // Row 70 sets bit 6 of word 1.
    for (size_t e = 0; e < 256; ++e) word[e] |= uint64_t{seen[e]} << (r % 64);
    seen.fill(0);
  }
  starts_[0] = 0;
  // Counts 2, 0, 3 give starts 0, 2, 2, 5: entry 1's range is empty.
  for (size_t e = 0; e < 256; ++e) starts_[e + 1] = starts_[e] + counts[e];
  offsets_.resize(w * h);
  std::array<uint32_t, 256> next;
  std::copy_n(starts_.begin(), 256, next.begin());
  // Rising i keeps each range ascending; next advances so that starts_ stays intact.
  for (size_t i = 0; i < w * h; ++i) offsets_[next[indexes[i]]++] = static_cast<uint32_t>(i);
  built_ = true;
}

void EntryPixels::Clear() {
  built_ = false;
  offsets_.clear();
  rows_.clear();
  starts_.fill(0);
  rowWords_ = 0;
}

std::span<const uint32_t> EntryPixels::Offsets(uint8_t entry) const {
  if (!built_) return {};
  // The span points into offsets_, so another Build or Clear ends its use.
  return std::span(offsets_).subspan(starts_[entry], starts_[entry + 1] - starts_[entry]);
}

uint64_t EntryPixels::RowBits(uint8_t entry, int word) const {
  if (!built_ || word < 0 || word >= rowWords_) return 0;
  return rows_[256 * static_cast<size_t>(word) + entry];
}

}  // namespace kstv
