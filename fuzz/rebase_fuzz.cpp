// Re-applying edits onto an image another program changed, with random edits
// and random outside changes: the edits are exactly the bytes edited, the
// conflicts exactly those the other side changed to another value, each
// choice keeps its side there and every other edit and outside change
// everywhere else, in one step that an undo takes back whole; and the edits
// left over the image on disk go through the recovery file and back intact.
//
// Input: 4-byte entries. Byte 0: bit 7 an outside change (else an edit),
// bit 6 the offset of the entry before, bits 0..3 the offset's top bits;
// bytes 1..2 the rest of the offset (taken modulo the image's size); byte 3
// the value.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "config/Errors.h"
#include "game/GameImage.h"
#include "game/Rebase.h"
#include "game/Recovery.h"

namespace {

using kstv::GameImage;

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::vector<uint8_t>& Opened() {
  static const std::vector<uint8_t> opened = [] {
    std::vector<uint8_t> bytes(GameImage::Size);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    return bytes;
  }();
  return opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& opened = Opened();
  std::vector<uint8_t> edited = opened, onDisk = opened;
  std::vector<size_t> touched;
  size_t offset = 0;
  for (size_t k = 0; k + 4 <= size; k += 4) {
    const uint8_t* e = data + k;
    if (!(e[0] & 0x40))
      offset =
          ((static_cast<size_t>(e[0] & 0x0F) << 16) | (static_cast<size_t>(e[1]) << 8) | e[2]) %
          static_cast<size_t>(GameImage::Size);
    ((e[0] & 0x80) ? onDisk : edited)[offset] = e[3];
    touched.push_back(offset);
  }

  const kstv::Rebase rebase = kstv::RebaseEdits(opened, edited, onDisk);
  Require(rebase.Edits == kstv::ChangedBytes(opened, edited));
  size_t conflicts = 0;
  for (const kstv::RecoveredByte& e : rebase.Edits) {
    const auto at = static_cast<size_t>(e.Offset);
    if (onDisk[at] == opened[at] || onDisk[at] == e.Value) continue;
    Require(conflicts < rebase.Conflicts.size());
    Require(rebase.Conflicts[conflicts++] ==
            (kstv::RebaseConflict{e.Offset, opened[at], onDisk[at], e.Value}));
  }
  Require(conflicts == rebase.Conflicts.size());

  for (const kstv::ConflictChoice keep :
       {kstv::ConflictChoice::Yours, kstv::ConflictChoice::Disk}) {
    GameImage image(onDisk);
    kstv::ReapplyEdits(image, kstv::ReappliedBytes(rebase, keep));
    const std::span<const uint8_t> now = image.Bytes();
    for (const size_t at : touched) {
      const bool edit = edited[at] != opened[at];
      const bool conflict = edit && onDisk[at] != opened[at] && onDisk[at] != edited[at];
      const uint8_t want = conflict
                               ? (keep == kstv::ConflictChoice::Yours ? edited[at] : onDisk[at])
                           : edit ? edited[at]
                                  : onDisk[at];
      Require(now[at] == want);
    }
    // Nothing else moved: every byte that differs from the disk's is an edit.
    const std::vector<kstv::RecoveredByte> left = kstv::ChangedBytes(onDisk, now);
    for (const kstv::RecoveredByte& b : left)
      Require(edited[static_cast<size_t>(b.Offset)] == b.Value);

    // Those edits, kept for recovery over the file as it is now, read back.
    const kstv::RecoveryRecord record{"/fuzz/velbrand.nes", GameImage::Size, 0, left};
    Require(kstv::ParseRecoveryFile(kstv::RecoveryFileBytes(record), "fuzz.recovery") == record);

    const bool stepped = !left.empty();
    Require((image.History().UndoStep() != nullptr) == stepped);
    image.Undo();
    Require(std::equal(onDisk.begin(), onDisk.end(), image.Bytes().begin()));
  }
  return 0;
}
