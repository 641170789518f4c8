/*
 * Compares two equally long images byte by byte and writes each run of differing bytes as one or
 * more IPS records; equal images give just the header and the end mark.
 */
#include "game/IpsPatch.h"

#include <stdexcept>

namespace kstv {

namespace {

constexpr size_t MaxRecordLength = 0xFFFF;
// Offsets have 3 bytes, and 0x454F46 would read as "EOF": the game image
// (524,304 bytes) lies far below both.
constexpr size_t MaxLength = 0x454F46;

// Highest byte first: 0x1234 in 3 bytes gives 00 12 34.
void PutBigEndian(std::vector<uint8_t>& out, size_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> IpsPatch(std::span<const uint8_t> original, std::span<const uint8_t> edited) {
  if (original.size() != edited.size() || edited.size() > MaxLength)
    throw std::invalid_argument("an IPS patch needs two images of one length below 0x454F46");
  std::vector<uint8_t> patch = {'P', 'A', 'T', 'C', 'H'};
  for (size_t i = 0; i < edited.size();) {
    if (original[i] == edited[i]) {
      ++i;
      continue;
    }
    // A run stops at the 2-byte length limit and its rest starts the next record: 70,000 changed
    // bytes become records of 65,535 and 4,465.
    size_t end = i;
    while (end < edited.size() && end - i < MaxRecordLength && original[end] != edited[end]) ++end;
    PutBigEndian(patch, i, 3);
    PutBigEndian(patch, end - i, 2);
    patch.insert(patch.end(), edited.begin() + static_cast<std::ptrdiff_t>(i),
                 edited.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  patch.insert(patch.end(), {'E', 'O', 'F'});
  return patch;
}

}  // namespace kstv
