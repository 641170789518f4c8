// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/BpsPatch.h"
#include "game/Crc32.h"

namespace kstv {
namespace {

using Bytes = std::vector<uint8_t>;

// An independent applier, from the format's description alone: it checks
// nothing but what it needs to read on.
struct Applied {
  Bytes Target;
  std::string Metadata;
  uint32_t SourceCrc, TargetCrc, PatchCrc;
};

// Reads the header, the sizes and the metadata, then runs the actions up to the three closing
// CRCs. The CRCs are returned unchecked, for the caller to compare. It expects a complete patch,
// as the end of the actions is found by counting back 12 bytes.
Applied ApplyByTheBook(const Bytes& source, const Bytes& patch) {
  EXPECT_EQ(std::string(patch.begin(), patch.begin() + 4), "BPS1");
  size_t at = 4;
  // Seven bits per byte, lowest first, with bit 7 set on the last byte. Each further byte also
  // adds the new shift, so no value has two spellings: 0x2C 0x81 gives 44, then 44 + 128 = 172,
  // then 172 + 1 * 128 = 300.
  const auto number = [&] {
    uint64_t data = 0, shift = 1;
    for (;;) {
      const uint8_t x = patch.at(at++);
      data += (x & 0x7F) * shift;
      if (x & 0x80) return data;
      shift <<= 7;
      data += shift;
    }
  };
  // Low byte first. The top byte is widened before its shift, as 0x80 or more shifted by 24
  // doesn't fit an int.
  const auto word = [&](size_t from) {
    return uint32_t(patch[from]) | patch[from + 1] << 8 | patch[from + 2] << 16 |
           uint32_t(patch[from + 3]) << 24;
  };
  Applied out;
  EXPECT_EQ(number(), source.size());
  const uint64_t targetSize = number();
  const uint64_t metadataSize = number();
  out.Metadata.assign(patch.begin() + at, patch.begin() + at + metadataSize);
  at += metadataSize;
  // Both cursors live across actions: a copy's offset counts from where the previous copy of the
  // same kind ended, not from the start.
  int64_t sourceRelative = 0, targetRelative = 0;
  while (at < patch.size() - 12) {
    const uint64_t data = number();
    // The low two bits choose the action and the rest is the length less one: 6 is command 2 with
    // length 2.
    const uint64_t command = data & 3, length = (data >> 2) + 1;
    // Bit 0 is the sign and the rest the magnitude, so 8 means +4 and 7 means -3.
    const auto signedNumber = [&] {
      const uint64_t d = number();
      return (d & 1 ? -1 : 1) * int64_t(d >> 1);
    };
    for (uint64_t n = 0; n < length; ++n) {
      // This action has no offset of its own: it reads the source at the position the target has
      // reached.
      if (command == 0) out.Target.push_back(source.at(out.Target.size()));
      if (command == 1) out.Target.push_back(patch.at(at++));
      if (command == 2) {
        if (n == 0) sourceRelative += signedNumber();
        out.Target.push_back(source.at(sourceRelative++));
      }
      if (command == 3) {
        // The offset is read once, before the action's first byte. Copying byte by byte lets the
        // action read what it has just written, which is how a short pattern repeats.
        if (n == 0) targetRelative += signedNumber();
        out.Target.push_back(out.Target.at(targetRelative++));
      }
    }
  }
  EXPECT_EQ(out.Target.size(), targetSize);
  out.SourceCrc = word(patch.size() - 12);
  out.TargetCrc = word(patch.size() - 8);
  out.PatchCrc = word(patch.size() - 4);
  return out;
}

// The seed is fixed, so a failing round comes back on the next run. Both appliers must rebuild the
// same target, which keeps the writer and the project's own reader from agreeing on a shared
// mistake.
TEST(BpsPatch, RandomEditsRoundTripThroughBothAppliers) {
  std::mt19937 random(20270101);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // At least one byte, so the remainder by the target's size below never divides by zero.
    Bytes source(1 + random() % 5000);
    for (uint8_t& b : source) b = static_cast<uint8_t>(random());
    Bytes target = source;
    const int edits = static_cast<int>(random() % 30);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % target.size(), length = 1 + random() % 40;
      // An edit that starts near the end is cut off there, so edits alone never change the length.
      for (size_t i = at; i < std::min(target.size(), at + length); ++i)
        target[i] = static_cast<uint8_t>(random());
    }
    // Every fifth round lets the target grow by 0 to 99 bytes, which the source can't supply.
    if (round % 5 == 4) target.resize(target.size() + random() % 100, 0xEE);
    // Odd rounds carry metadata with a character of several bytes, even rounds carry none, so a
    // length counted in characters would show.
    const std::string metadata = round % 2 ? "enemy 3 X: 90 \xE2\x86\x92 78\n" : "";
    const Bytes patch = BpsPatch(source, target, metadata);
    const Applied book = ApplyByTheBook(source, patch);
    EXPECT_EQ(book.Target, target);
    EXPECT_EQ(book.Metadata, metadata);
    EXPECT_EQ(book.SourceCrc, Crc32(source));
    EXPECT_EQ(book.TargetCrc, Crc32(target));
    // The last CRC covers the whole patch except its own four bytes.
    EXPECT_EQ(book.PatchCrc, Crc32(std::span(patch).first(patch.size() - 4)));
    EXPECT_EQ(ApplyBps(source, patch), target);
    EXPECT_EQ(ReadBpsFacts(patch).Metadata, metadata);
  }
}

// A patch written by hand with the two copy actions the writer never uses.
Bytes CopyingPatch(const Bytes& source, const Bytes& target) {
  // After the mark come source size 6, target size 10 and metadata size 0, each a single byte with
  // its end bit set.
  Bytes p = {'B', 'P', 'S', '1', 0x80 | 6, 0x80 | 10, 0x80};
  const uint8_t actions[] = {
      0x80 | (1 << 2 | 2), 0x80 | (4 << 1),  // SourceCopy 2 bytes from +4: "EF"
      0x80 | (0 << 2 | 1), 'x',              // TargetRead 1 byte
      0x80 | (6 << 2 | 3), 0x80 | 0,         // TargetCopy 7 bytes from 0, overlapping
  };
  for (const uint8_t a : actions) p.push_back(a);
  for (uint32_t crc : {Crc32(source), Crc32(target)})
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(crc >> 8 * i));
  // Taken only after the other two CRCs are appended, because it covers them too.
  const uint32_t own = Crc32(p);
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(own >> 8 * i));
  return p;
}

TEST(BpsPatch, CopyActionsApplyAsTheFormatSays) {
  const Bytes source = {'A', 'B', 'C', 'D', 'E', 'F'};
  // The two copies and the read give 2 + 1 + 7 = 10 bytes. The last action starts with only "EFx"
  // written, so from its fourth byte on it copies its own output.
  const Bytes target = {'E', 'F', 'x', 'E', 'F', 'x', 'E', 'F', 'x', 'E'};
  const Bytes patch = CopyingPatch(source, target);
  EXPECT_EQ(ApplyByTheBook(source, patch).Target, target);
  EXPECT_EQ(ApplyBps(source, patch), target);
}

TEST(BpsPatch, RefusesAnotherImageAndDamage) {
  const Bytes source(300, 4);
  Bytes target = source;
  target[100] = 9;
  const Bytes good = BpsPatch(source, target, "m");
  Bytes other = source;
  other[0] = 5;
  Bytes flipped = good;
  // Sizes of 300 take two bytes each, so offset 8 is the metadata size, changed here from 1 to 0.
  flipped[8] ^= 1;
  Bytes shortened = good;
  // Removes the first byte of the source size, so everything behind it moves up by one.
  shortened.erase(shortened.begin() + 4);
  struct Case {
    const char* Label;
    Bytes Source, Patch;
    std::string Says;
  };
  const auto hex = [](uint32_t v) {
    char t[9];
    std::snprintf(t, sizeof t, "%08X", v);
    return std::string(t);
  };
  // The changed image keeps its 300 bytes, so only the CRC can tell it apart, while the shorter
  // one already differs in size.
  const Case cases[] = {
      {"one byte of the image changed", other, good,
       "CRC-32 " + hex(Crc32(source)) + ", the image has 300 bytes of CRC-32 " + hex(Crc32(other))},
      {"a shorter image", Bytes(299, 4), good, "another image"},
      {"a changed patch byte", source, flipped, "damaged: its CRC-32"},
      {"a patch with a byte taken out", source, shortened, "damaged"},
      {"no patch", source, Bytes{'B', 'P', 'S'}, "no BPS"},
      {"an IPS", source, Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F'}, "no BPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ApplyBps(c.Source, c.Patch);
      ADD_FAILURE() << "applied";
    } catch (const PatchError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
  }
}

TEST(BpsPatch, ActionsThatLeaveTheirDataAreRefused) {
  const Bytes source = {1, 2, 3};
  // Each patch: header, one action with its argument, then the CRCs.
  const auto with = [&](Bytes actions, uint64_t targetSize) {
    Bytes p = {'B', 'P', 'S', '1', 0x80 | 3, static_cast<uint8_t>(0x80 | targetSize), 0x80};
    for (const uint8_t a : actions) p.push_back(a);
    for (uint32_t crc : {Crc32(source), 0u})
      for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(crc >> 8 * i));
    const uint32_t own = Crc32(p);
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(own >> 8 * i));
    return p;
  };
  // In the first case 3 << 2 | 0 asks for 4 bytes of a 3-byte source. In the second, the offset 7
  // decodes to -3 from a cursor at 0.
  const Bytes cases[] = {
      with({0x80 | (3 << 2 | 0)}, 4),                 // reads past the source
      with({0x80 | (0 << 2 | 2), 0x80 | 7}, 1),       // copies from before the source
      with({0x80 | (0 << 2 | 3), 0x80 | 0}, 1),       // copies a target not yet written
      with({0x80 | (0 << 2 | 1)}, 1),                 // a read past the patch
      with({0x80 | (4 << 2 | 1), 1, 2, 3, 4, 5}, 2),  // more than the target
      with({0x00}, 1),                                // a number cut short
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(ApplyBps(source, cases[i]), PatchError);
  }
}

}  // namespace
}  // namespace kstv
