// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/BpsPatch.h"

#include <algorithm>
#include <cstdio>

#include "game/Crc32.h"

namespace kstv {

namespace {

// Builds BPS patches and applies them. BpsPatch writes the header, the actions and three CRC-32s.
// Both readers go through ParseBps, which checks the patch's own CRC-32 and then splits the patch
// into facts and action bytes. ApplyBps refuses a source whose size or CRC-32 differs, replays the
// actions onto a growing output, and returns it when its size and CRC-32 match what the patch
// names. Lengths and offsets are checked before bytes are copied, so a damaged patch ends in a
// PatchError.
enum Action : uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };
constexpr size_t FooterSize = 12;
constexpr std::string_view Magic = "BPS1";

// Seven bits go out per byte, lowest first, and bit 7 marks the last byte. For 300 the low bits
// are 0x2C and 2 remains; the decrement makes that 1, so the bytes are 2C 81. PatchReader::Number
// gets back 44 + 128 + 128.
void PutNumber(std::vector<uint8_t>& out, uint64_t value) {
  for (;;) {
    const auto low = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
    if (value == 0) {
      out.push_back(0x80 | low);
      return;
    }
    out.push_back(low);
    --value;
  }
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t LittleEndian(std::span<const uint8_t> bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Reads the patch's numbers and bytes up to its footer, never past it.
class PatchReader {
 public:
  explicit PatchReader(std::span<const uint8_t> body) : body_(body) {}
  bool AtEnd() const { return at_ == body_.size(); }
  size_t At() const { return at_; }

  uint64_t Number() {
    uint64_t value = 0, shift = 1;
    for (;;) {
      const uint8_t byte = Byte();
      // Zero bits skip the test, as they would be a divisor of zero. The limit keeps the product
      // within UINT64_MAX >> 7, so the multiplication cannot wrap.
      if ((byte & 0x7F) != 0 && shift > (UINT64_MAX >> 7) / (byte & 0x7F)) Damaged("a number");
      value += (byte & 0x7F) * shift;
      if (byte & 0x80) return value;
      if (shift > (UINT64_MAX >> 7)) Damaged("a number");
      shift <<= 7;
      value += shift;
    }
  }
  std::span<const uint8_t> Bytes(uint64_t count) {
    // Compares with what is left, because at_ + count could wrap for a huge count; at_ never
    // passes the body's size.
    if (count > body_.size() - at_) Damaged("bytes");
    const auto bytes = body_.subspan(at_, count);
    at_ += count;
    return bytes;
  }

 private:
  uint8_t Byte() { return Bytes(1)[0]; }
  [[noreturn]] void Damaged(const char* what) const {
    throw PatchError("the BPS patch is damaged: " + std::string(what) + " at offset " +
                     std::to_string(at_ + Magic.size()) + " runs past its end");
  }

  std::span<const uint8_t> body_;
  size_t at_ = 0;
};

struct ParsedBps {
  BpsFacts Facts;
  std::span<const uint8_t> Actions;
  size_t ActionsAt = 0;  // their offset in the patch
};

// The returned Actions is a view into patch, so the patch's bytes must outlive the result.
ParsedBps ParseBps(std::span<const uint8_t> patch) {
  if (!IsBps(patch) || patch.size() < Magic.size() + FooterSize)
    throw PatchError("the file is no BPS patch (it does not start with \"BPS1\")");
  const auto footer = patch.last(FooterSize);
  ParsedBps parsed;
  BpsFacts& facts = parsed.Facts;
  facts.SourceCrc = LittleEndian(footer.subspan(0, 4));
  facts.TargetCrc = LittleEndian(footer.subspan(4, 4));
  facts.PatchCrc = LittleEndian(footer.subspan(8, 4));
  // The last four bytes are the checksum itself and stay out of it; the source and target CRC-32s
  // before them are covered. Checking here means no size is used from a patch that fails.
  const uint32_t actual = Crc32(patch.first(patch.size() - 4));
  if (actual != facts.PatchCrc)
    throw PatchError("the BPS patch is damaged: its CRC-32 is " + Hex8(actual) + ", it says " +
                     Hex8(facts.PatchCrc));
  PatchReader reader(patch.subspan(Magic.size(), patch.size() - Magic.size() - FooterSize));
  facts.SourceSize = reader.Number();
  facts.TargetSize = reader.Number();
  const auto metadata = reader.Bytes(reader.Number());
  facts.Metadata.assign(metadata.begin(), metadata.end());
  parsed.ActionsAt = Magic.size() + reader.At();
  parsed.Actions = patch.subspan(parsed.ActionsAt, patch.size() - FooterSize - parsed.ActionsAt);
  return parsed;
}

// A copy's new offset: the last one moved by a signed distance, within limit.
uint64_t Moved(uint64_t from, uint64_t distance, uint64_t length, uint64_t limit,
               const char* kind) {
  // Bit 0 is the sign and the rest the step: distance 7 from offset 10 is 3 back, to 7.
  const uint64_t step = distance >> 1;
  const bool back = distance & 1;
  // Both tests avoid unsigned wrap-around. They need from <= limit, which holds because a source
  // copy ends within the source and a target copy lengthens the output as far as it advances.
  if (back ? step > from : step > limit - from)
    throw PatchError(std::string("the BPS patch is damaged: a ") + kind +
                     " copy starts outside its data");
  const uint64_t to = back ? from - step : from + step;
  if (length > limit - to)
    throw PatchError(std::string("the BPS patch is damaged: a ") + kind +
                     " copy runs past its data");
  return to;
}

}  // namespace

bool IsBps(std::span<const uint8_t> patch) {
  return patch.size() >= Magic.size() &&
         std::equal(Magic.begin(), Magic.end(), patch.begin(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

std::vector<uint8_t> BpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target,
                              std::string_view metadata) {
  std::vector<uint8_t> patch(Magic.begin(), Magic.end());
  PutNumber(patch, source.size());
  PutNumber(patch, target.size());
  PutNumber(patch, metadata.size());
  patch.insert(patch.end(), metadata.begin(), metadata.end());
  // Target bytes beyond the source's end count as changed, so they travel in the patch.
  const auto same = [&](size_t i) { return i < source.size() && source[i] == target[i]; };
  // Splits the target into runs of kept and changed bytes. Source AA BB CC with target AA BB DD EE
  // gives 84 (read 2 from the source), then 85 DD EE (take 2 from the patch).
  for (size_t i = 0; i < target.size();) {
    const bool kept = same(i);
    size_t end = i + 1;
    while (end < target.size() && same(end) == kept) ++end;
    PutNumber(patch, (end - i - 1) << 2 | (kept ? SourceRead : TargetRead));
    if (!kept) patch.insert(patch.end(), target.begin() + i, target.begin() + end);
    i = end;
  }
  PutLittleEndian(patch, Crc32(source));
  PutLittleEndian(patch, Crc32(target));
  // Must come last: it covers the two CRC-32s just written, as ParseBps expects.
  PutLittleEndian(patch, Crc32(patch));
  return patch;
}

BpsFacts ReadBpsFacts(std::span<const uint8_t> patch) { return ParseBps(patch).Facts; }

std::vector<uint8_t> ApplyBps(std::span<const uint8_t> source, std::span<const uint8_t> patch) {
  const ParsedBps parsed = ParseBps(patch);
  const BpsFacts& facts = parsed.Facts;
  const uint32_t sourceCrc = Crc32(source);
  if (facts.SourceSize != source.size() || facts.SourceCrc != sourceCrc)
    throw PatchForOtherImage("the BPS patch is for another image: it wants " +
                             std::to_string(facts.SourceSize) + " bytes of CRC-32 " +
                             Hex8(facts.SourceCrc) + ", the image has " +
                             std::to_string(source.size()) + " bytes of CRC-32 " + Hex8(sourceCrc));
  if (facts.TargetSize > MaxPatchBytes)
    throw PatchError("the BPS patch names a target of " + std::to_string(facts.TargetSize) +
                     " bytes, more than a game image can be");
  std::vector<uint8_t> target;
  // Room is reserved for no more than the source's size; a larger target grows as the actions
  // deliver bytes.
  target.reserve(std::min<uint64_t>(facts.TargetSize, source.size()));
  PatchReader reader(parsed.Actions);
  uint64_t sourceFrom = 0, targetFrom = 0;
  while (!reader.AtEnd()) {
    const uint64_t action = reader.Number();
    const uint64_t length = (action >> 2) + 1;
    // The output never exceeds TargetSize, so the subtraction cannot wrap, and the sums below stay
    // small.
    if (length > facts.TargetSize - target.size())
      throw PatchError("the BPS patch is damaged: its actions run past the target's " +
                       std::to_string(facts.TargetSize) + " bytes");
    switch (action & 3) {
      case SourceRead:
        if (target.size() + length > source.size())
          throw PatchError("the BPS patch is damaged: it reads past the source");
        target.insert(target.end(), source.begin() + target.size(),
                      source.begin() + target.size() + length);
        break;
      case TargetRead: {
        const auto bytes = reader.Bytes(length);
        target.insert(target.end(), bytes.begin(), bytes.end());
        break;
      }
      case SourceCopy:
        sourceFrom = Moved(sourceFrom, reader.Number(), length, source.size(), "source");
        target.insert(target.end(), source.begin() + sourceFrom,
                      source.begin() + sourceFrom + length);
        sourceFrom += length;
        break;
      case TargetCopy:
        // The copy may overlap what it writes (a run repeated): byte by byte.
        targetFrom = Moved(targetFrom, reader.Number(), 1, target.size(), "target");
        // Moved is asked for one byte because the rest may not exist yet: with the output ending
        // in A B and targetFrom on that A, length 5 appends A B A B A.
        for (uint64_t n = 0; n < length; ++n) target.push_back(target[targetFrom++]);
        break;
    }
  }
  if (target.size() != facts.TargetSize)
    throw PatchError("the BPS patch is damaged: its actions give " + std::to_string(target.size()) +
                     " bytes, it names " + std::to_string(facts.TargetSize));
  const uint32_t targetCrc = Crc32(target);
  if (targetCrc != facts.TargetCrc)
    throw PatchError("the BPS patch is damaged: its result has CRC-32 " + Hex8(targetCrc) +
                     ", it names " + Hex8(facts.TargetCrc));
  return target;
}

}  // namespace kstv
