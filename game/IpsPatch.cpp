// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/IpsPatch.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/BpsPatch.h"

namespace kstv {

namespace {

// Makes and applies IPS patches on images held in memory. IpsPatch walks two images side by side
// and writes out the stretches that differ, splitting any longer than 0xFFFF bytes, the most a
// 2-byte length can hold. ApplyIps works on a copy of the image and takes each piece of the patch
// from an IpsReader, whose one length check covers tags, lengths and data alike. A PatchError part
// way through therefore leaves the caller's image as it was.
constexpr size_t MaxRecordLength = 0xFFFF;
// Offsets have 3 bytes, and 0x454F46 would read as "EOF": the game image
// (524,304 bytes) lies far below both.
constexpr size_t MaxLength = 0x454F46;

// Most significant byte first: 0x012345 in 3 bytes gives 01 23 45. Bits above the given bytes are
// dropped, so callers must keep value in range.
void PutBigEndian(std::vector<uint8_t>& out, size_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

constexpr std::string_view Header = "PATCH";

size_t BigEndian(std::span<const uint8_t> bytes) {
  size_t value = 0;
  for (const uint8_t b : bytes) value = value << 8 | b;
  return value;
}

std::string Hex(size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%zX", value);
  return text;
}

// The patch's bytes in order, never past its end.
class IpsReader {
 public:
  // Starts behind the header, so the patch must hold at least its five bytes, or Left() would wrap
  // around; ApplyIps calls IsIps first.
  explicit IpsReader(std::span<const uint8_t> patch) : patch_(patch), at_(Header.size()) {}
  size_t Left() const { return patch_.size() - at_; }
  std::span<const uint8_t> Bytes(size_t count) {
    if (count > Left())
      throw PatchError("the IPS patch is cut short at offset " + Hex(at_) + " (" +
                       std::to_string(patch_.size()) + " bytes)");
    const auto bytes = patch_.subspan(at_, count);
    at_ += count;
    return bytes;
  }

 private:
  std::span<const uint8_t> patch_;
  size_t at_;
};

}  // namespace

bool IsIps(std::span<const uint8_t> patch) {
  return patch.size() >= Header.size() &&
         std::equal(Header.begin(), Header.end(), patch.begin(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

std::vector<uint8_t> ApplyIps(std::span<const uint8_t> image, std::span<const uint8_t> patch) {
  if (!IsIps(patch))
    throw PatchError("the file is no IPS patch (it does not start with \"PATCH\")");
  std::vector<uint8_t> out(image.begin(), image.end());
  IpsReader reader(patch);
  for (;;) {
    const auto tag = reader.Bytes(3);
    // The end marker sits where a record's offset would be, so the same three bytes are tested as
    // a marker before they count as an offset.
    if (BigEndian(tag) == 0x454F46) break;  // "EOF"
    const size_t offset = BigEndian(tag);
    size_t length = BigEndian(reader.Bytes(2));
    std::span<const uint8_t> bytes;
    uint8_t fill = 0;
    // Length 0 marks a run-length record: a 2-byte count and one fill byte follow. 00 00 10, 00
    // 00, 00 20, FF sets 32 bytes from 0x10 to FF.
    const bool run = length == 0;
    if (run) {
      length = BigEndian(reader.Bytes(2));
      fill = reader.Bytes(1)[0];
    } else {
      bytes = reader.Bytes(length);
    }
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (offset > out.size() || length > out.size() - offset)
      throw PatchError("the IPS patch has a record at offset " + Hex(offset) + " of " +
                       std::to_string(length) + " bytes, outside the image (" +
                       std::to_string(out.size()) + " bytes)");
    if (run)
      std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(offset), length, fill);
    else
      std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  // Exactly three bytes after "EOF" are a truncation length, accepted only when it equals the
  // image's own length.
  if (reader.Left() == 3) {
    const size_t length = BigEndian(reader.Bytes(3));
    if (length != out.size())
      throw PatchError("the IPS patch cuts the image to " + std::to_string(length) +
                       " bytes; the editor keeps its " + std::to_string(out.size()));
  } else if (reader.Left() != 0) {
    throw PatchError("the IPS patch has " + std::to_string(reader.Left()) +
                     " bytes after its \"EOF\"");
  }
  return out;
}

std::vector<uint8_t> IpsPatch(std::span<const uint8_t> original, std::span<const uint8_t> edited) {
  // An image of exactly MaxLength bytes still passes: its last offset is 0x454F45, one below the
  // "EOF" value.
  if (original.size() != edited.size() || edited.size() > MaxLength)
    throw std::invalid_argument("an IPS patch needs two images of one length below 0x454F46");
  std::vector<uint8_t> patch = {'P', 'A', 'T', 'C', 'H'};
  for (size_t i = 0; i < edited.size();) {
    if (original[i] == edited[i]) {
      ++i;
      continue;
    }
    // Byte i is known to differ, so the run has at least one byte and no record gets length 0,
    // which would read as run-length. 70,000 changed bytes in a row become records of 65,535 and
    // 4,465.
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
