// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Recovery.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/EditHistory.h"

namespace kstv {

namespace {

// Turns unsaved edits into the bytes of a recovery file and back, and finds and replays those
// edits. ChangedBytes yields the edits, RecoveryFileBytes lays them out behind a header and closes
// with a checksum, and ParseRecoveryFile takes the same fields in the same order through one
// Reader, which holds the position. The writer and the parser must change together, since no field
// carries a tag. RestoreEdits then writes parsed bytes into an image.
constexpr std::string_view Magic = "KSTV-RECOVERY-1\n";
constexpr uint32_t MaxPathBytes = 4096;
constexpr uint64_t ByteRecord = 5;  // offset and value

// Appends the low bytes of value, lowest first: 0x1234 in 4 bytes becomes 34 12 00 00. Bits above
// the given width are dropped.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads the file front to back; reading past its end, or a value outside
// what the format allows, fails naming the file.
class Reader {
 public:
  // Keeps a view of the bytes and a reference to the name, so both must outlive the Reader.
  Reader(std::span<const uint8_t> bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  // At most 8 bytes fit the result. Need runs before the loop because the indexing itself checks
  // nothing.
  uint64_t Number(int bytes, const char* what) {
    Need(static_cast<uint64_t>(bytes), what);
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += static_cast<size_t>(bytes);
    return value;
  }
  // The result is a view into the file, not a copy.
  std::span<const uint8_t> Run(uint64_t count, const char* what) {
    Need(count, what);
    const std::span<const uint8_t> run = bytes_.subspan(at_, static_cast<size_t>(count));
    at_ += static_cast<size_t>(count);
    return run;
  }
  size_t At() const { return at_; }
  size_t Left() const { return bytes_.size() - at_; }
  [[noreturn]] void Fail(const std::string& problem) const { throw FileError(file_, problem); }
  // Fails unless count more bytes follow.
  void Need(uint64_t count, const char* what) const {
    // Compared with what is left rather than adding count to the position, so a huge count cannot
    // wrap round. The position never passes the end, so Left cannot wrap either.
    if (count > Left())
      Fail("is cut short: it ends after " + std::to_string(bytes_.size()) + " bytes, inside " +
           what + "; it is not a whole recovery file");
  }

 private:
  std::span<const uint8_t> bytes_;
  const std::string& file_;
  size_t at_ = 0;
};

void ReadHeader(Reader& in, RecoveryRecord& record) {
  const uint64_t pathBytes = in.Number(4, "the image's path");
  if (pathBytes == 0 || pathBytes > MaxPathBytes)
    in.Fail("names an image path of " + std::to_string(pathBytes) + " bytes (1.." +
            std::to_string(MaxPathBytes) + ")");
  const std::span<const uint8_t> path = in.Run(pathBytes, "the image's path");
  record.ImagePath.assign(path.begin(), path.end());
  record.ImageLength = in.Number(8, "the image's length");
  if (record.ImageLength < static_cast<uint64_t>(GameImage::Size))
    in.Fail("is for an image of " + std::to_string(record.ImageLength) +
            " bytes, shorter than a game image (" + std::to_string(GameImage::Size) + ")");
  record.ImageCrc = static_cast<uint32_t>(in.Number(4, "the image's CRC-32"));
}

void ReadBytes(Reader& in, RecoveryRecord& record) {
  const uint64_t count = in.Number(4, "the count of changed bytes");
  // A count above the image's size could not have distinct offsets within it, so it is refused
  // before any record is read.
  if (count > static_cast<uint64_t>(GameImage::Size))
    in.Fail("holds " + std::to_string(count) + " changed bytes; an image has " +
            std::to_string(GameImage::Size));
  in.Need(count * ByteRecord, "the changed bytes");  // before the room is reserved
  record.Bytes.reserve(static_cast<size_t>(count));
  for (uint64_t k = 0; k < count; ++k) {
    const auto offset = static_cast<FileOffset>(in.Number(4, "the changed bytes"));
    const auto value = static_cast<uint8_t>(in.Number(1, "the changed bytes"));
    if (offset >= GameImage::Size)
      in.Fail("holds offset " + std::to_string(offset) + ", outside the game image (0.." +
              std::to_string(GameImage::Size - 1) + ")");
    // Equal offsets fail too, so a parsed record holds at most one value for each offset. The
    // first record has no predecessor to compare with.
    if (!record.Bytes.empty() && offset <= record.Bytes.back().Offset)
      in.Fail("holds offset " + std::to_string(offset) + " after offset " +
              std::to_string(record.Bytes.back().Offset) + ": out of order");
    record.Bytes.push_back({offset, value});
  }
}

}  // namespace

uint64_t MaxRecoveryFileBytes() {
  // The fields in file order, with the longest path and every image byte changed: 4136 bytes plus
  // 5 for each byte of the image.
  return Magic.size() + 4 + MaxPathBytes + 8 + 4 + 4 +
         ByteRecord * static_cast<uint64_t>(GameImage::Size) + 4;
}

// Checks nothing itself: record must already keep the limits on path, length and offsets that
// ParseRecoveryFile enforces.
std::vector<uint8_t> RecoveryFileBytes(const RecoveryRecord& record) {
  std::vector<uint8_t> out(Magic.begin(), Magic.end());
  Put(out, record.ImagePath.size(), 4);
  out.insert(out.end(), record.ImagePath.begin(), record.ImagePath.end());
  Put(out, record.ImageLength, 8);
  Put(out, record.ImageCrc, 4);
  Put(out, record.Bytes.size(), 4);
  for (const RecoveredByte& b : record.Bytes) {
    Put(out, static_cast<uint64_t>(b.Offset), 4);
    out.push_back(b.Value);
  }
  // The checksum is computed before Put appends it, so it covers everything but itself.
  Put(out, Crc32(out), 4);
  return out;
}

RecoveryRecord ParseRecoveryFile(std::span<const uint8_t> file, const std::string& fileName) {
  Reader in(file, fileName);
  if (file.empty()) in.Fail("is empty; it is not a whole recovery file");
  // The size is tested first, so the comparison never reads past a short file.
  if (file.size() < Magic.size() ||
      std::string_view(reinterpret_cast<const char*>(file.data()), Magic.size()) != Magic)
    in.Fail("is not a recovery file of Kestrova X");
  in.Run(Magic.size(), "its header");
  RecoveryRecord record;
  ReadHeader(in, record);
  ReadBytes(in, record);
  // Taken before the stored checksum is read, while the position still marks the end of the summed
  // bytes. Damage to a count or an offset may already have failed above with a more particular
  // message.
  const uint32_t sum = Crc32(file.first(in.At()));
  if (in.Number(4, "its checksum") != sum) in.Fail("is damaged: its checksum does not match");
  if (in.Left() != 0)
    in.Fail("has " + std::to_string(in.Left()) + (in.Left() == 1 ? " byte" : " bytes") +
            " past its end; it is not a whole recovery file");
  return record;
}

std::vector<RecoveredByte> ChangedBytes(std::span<const uint8_t> base,
                                        std::span<const uint8_t> edited) {
  std::vector<RecoveredByte> changed;
  // Bytes past the shorter of the two are not compared.
  const size_t n = std::min(base.size(), edited.size());
  // Equal runs are passed over a run at a time: this runs after every step.
  constexpr size_t Run = 256;
  // With 600 bytes the runs are 0..255, 256..511 and 512..599. Going forward gives the ascending
  // offsets that the file format and ReappliedBytes rely on.
  for (size_t at = 0; at < n; at += Run) {
    const size_t end = std::min(n, at + Run);
    if (std::memcmp(base.data() + at, edited.data() + at, end - at) == 0) continue;
    for (size_t i = at; i < end; ++i)
      if (base[i] != edited[i]) changed.push_back({static_cast<FileOffset>(i), edited[i]});
  }
  return changed;
}

void RestoreEdits(GameImage& image, const std::vector<RecoveredByte>& bytes) {
  // Must stay in scope until the loop ends, so that the writes fall within the one step.
  const EditStep step(image.History(), "Restore Edits");
  for (const RecoveredByte& b : bytes)
    image.Set(PosOfOffset(b.Offset), b.Value, "a recovered edit");
}

}  // namespace kstv
