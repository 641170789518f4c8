// SPDX-License-Identifier: GPL-3.0-or-later
// The IPS writer against an applier written from the format alone: for any
// image and any edits of it, the patch applied to the image gives the edited
// image, and the patch is the documented one: "PATCH", one record per run of
// changed bytes (split only at 65,535 bytes), ascending, no run-length
// records, "EOF".
//
// Input: [S: 3 bytes, big-endian][seed: 1 byte][edits: 8 bytes each]
//   S bit 23 clear: an image of S % 2^18 bytes, each (31 i + seed + i / 256) % 256;
//     set: an image longer than the format reaches (offset 0x454F46 would read
//     as "EOF") or two images of different lengths (bit 22): refused.
//   edit: [O: 3][N: 3][V: 1][M: 1], all big-endian: bytes O .. O + N - 1
//     (within the image) set to V (M even) or XORed with V (M odd).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

#include "game/IpsPatch.h"

namespace {

constexpr size_t MaxImage = 1 << 18;   // room for runs beyond a record's 65,535 bytes
constexpr size_t IpsReach = 0x454F46;  // an offset of "EOF"
constexpr size_t MaxRecord = 0xFFFF;

void Require(bool condition) {
  if (!condition) std::abort();
}

size_t BigEndian(const uint8_t* bytes, int count) {
  size_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

struct Record {
  size_t Offset, Length, At;  // At: where its bytes start in the patch
};

// The records of patch, checked against the format; aborts on a bad patch.
std::vector<Record> ReadRecords(const std::vector<uint8_t>& patch) {
  Require(patch.size() >= 8);
  Require(std::equal(patch.begin(), patch.begin() + 5, "PATCH"));
  std::vector<Record> records;
  size_t p = 5;
  while (!(p + 3 == patch.size() && std::equal(patch.begin() + p, patch.end(), "EOF"))) {
    Require(p + 5 <= patch.size());
    const Record r{BigEndian(&patch[p], 3), BigEndian(&patch[p + 3], 2), p + 5};
    Require(r.Length > 0);  // 0 would be a run-length record
    Require(r.At + r.Length <= patch.size());
    records.push_back(r);
    p = r.At + r.Length;
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t header = BigEndian(data, 3);
  if (header & 0x800000) {
    // Beyond the format, or images of two lengths: refused, not written wrong.
    const size_t length = header & 0x400000 ? 100 : IpsReach + 1 + (header & 0xFF);
    const std::vector<uint8_t> a(length, 1), b(header & 0x400000 ? 101 : length, 2);
    try {
      kstv::IpsPatch(a, b);
      std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
  }
  std::vector<uint8_t> original(header % MaxImage);
  for (size_t i = 0; i < original.size(); ++i)
    original[i] = static_cast<uint8_t>(31 * i + data[3] + i / 256);
  std::vector<uint8_t> edited = original;
  for (size_t e = 4; e + 8 <= size && !edited.empty(); e += 8) {
    const size_t offset = BigEndian(&data[e], 3) % edited.size();
    const size_t count = std::min(BigEndian(&data[e + 3], 3), edited.size() - offset);
    for (size_t i = offset; i < offset + count; ++i)
      edited[i] = data[e + 7] % 2 ? edited[i] ^ data[e + 6] : data[e + 6];
  }

  const std::vector<uint8_t> patch = kstv::IpsPatch(original, edited);
  std::vector<uint8_t> applied = original;
  size_t end = 0, last = 0;  // where the last record ended, and its length (0: none yet)
  for (const Record& r : ReadRecords(patch)) {
    Require(r.Offset >= end && r.Offset + r.Length <= applied.size());
    // Two records touch only where the first was cut at its limit.
    Require(last == 0 || r.Offset > end || last == MaxRecord);
    for (size_t i = end; i < r.Offset; ++i) Require(original[i] == edited[i]);
    for (size_t i = 0; i < r.Length; ++i) {
      Require(original[r.Offset + i] != patch[r.At + i]);  // only changed bytes
      applied[r.Offset + i] = patch[r.At + i];
    }
    end = r.Offset + r.Length;
    last = r.Length;
  }
  Require(applied == edited);
  return 0;
}
