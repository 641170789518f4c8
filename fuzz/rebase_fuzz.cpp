// SPDX-License-Identifier: GPL-3.0-or-later
// Re-applying edits onto an image another program changed, with random edits
// and random outside changes: the edits are exactly the bytes edited, the
// conflicts exactly those the other side changed to another value, each
// choice keeps its side there and every other edit and outside change
// everywhere else, in one step that an undo takes back whole; and the edits
// left over the image on disk go through the recovery file and back intact.
//
// The changes fall in the image's last Window bytes (its last byte among
// them): what is compared byte by byte stays small enough to fuzz quickly.
//
// Input: 3-byte entries. Byte 0: bit 7 an outside change (else an edit),
// bit 6 the offset of the entry before, bits 0..3 the offset's top bits;
// byte 1 the rest of the offset (taken modulo Window); byte 2 the value.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "game/GameImage.h"
#include "game/Rebase.h"
#include "game/Recovery.h"

namespace {

using kstv::FileOffset;
using kstv::GameImage;

constexpr size_t Window = 4096;
constexpr size_t First = static_cast<size_t>(GameImage::Size) - Window;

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
  const std::vector<uint8_t>& image = Opened();
  const std::span<const uint8_t> opened = std::span(image).subspan(First);
  std::vector<uint8_t> edited(opened.begin(), opened.end()), onDisk = edited;
  std::vector<size_t> touched;
  size_t at = 0;
  for (size_t k = 0; k + 3 <= size; k += 3) {
    const uint8_t* e = data + k;
    if (!(e[0] & 0x40)) at = ((static_cast<size_t>(e[0] & 0x0F) << 8) | e[1]) % Window;
    ((e[0] & 0x80) ? onDisk : edited)[at] = e[2];
    touched.push_back(at);
  }

  const kstv::Rebase rebase = kstv::RebaseEdits(opened, edited, onDisk);
  Require(rebase.Edits == kstv::ChangedBytes(opened, edited));
  size_t conflicts = 0;
  for (const kstv::RecoveredByte& e : rebase.Edits) {
    const auto i = static_cast<size_t>(e.Offset);
    if (onDisk[i] == opened[i] || onDisk[i] == e.Value) continue;
    Require(conflicts < rebase.Conflicts.size());
    Require(rebase.Conflicts[conflicts++] ==
            (kstv::RebaseConflict{e.Offset, opened[i], onDisk[i], e.Value}));
  }
  Require(conflicts == rebase.Conflicts.size());

  // The image on disk: the window as the other program left it.
  std::vector<uint8_t> disk = image;
  std::copy(onDisk.begin(), onDisk.end(), disk.begin() + First);
  for (const kstv::ConflictChoice keep :
       {kstv::ConflictChoice::Yours, kstv::ConflictChoice::Disk}) {
    std::vector<kstv::RecoveredByte> bytes = kstv::ReappliedBytes(rebase, keep);
    for (kstv::RecoveredByte& b : bytes) b.Offset += static_cast<FileOffset>(First);
    GameImage now(disk);
    kstv::ReapplyEdits(now, bytes);
    const std::span<const uint8_t> result = now.Bytes();
    Require(std::memcmp(result.data(), disk.data(), First) == 0);
    const std::span<const uint8_t> window = result.subspan(First);
    for (const size_t i : touched) {
      const bool edit = edited[i] != opened[i];
      const bool conflict = edit && onDisk[i] != opened[i] && onDisk[i] != edited[i];
      const uint8_t want = conflict ? (keep == kstv::ConflictChoice::Yours ? edited[i] : onDisk[i])
                           : edit   ? edited[i]
                                    : onDisk[i];
      Require(window[i] == want);
    }
    // Nothing else moved: every byte that differs from the disk's is an edit.
    std::vector<kstv::RecoveredByte> left = kstv::ChangedBytes(onDisk, window);
    for (const kstv::RecoveredByte& b : left)
      Require(edited[static_cast<size_t>(b.Offset)] == b.Value);

    // Those edits, kept for recovery over the file as it is now, read back.
    for (kstv::RecoveredByte& b : left) b.Offset += static_cast<FileOffset>(First);
    const kstv::RecoveryRecord record{"/fuzz/velbrand.nes", GameImage::Size, 0, left};
    Require(kstv::ParseRecoveryFile(kstv::RecoveryFileBytes(record), "fuzz.recovery") == record);

    Require((now.History().UndoStep() != nullptr) == !left.empty());
    now.Undo();
    Require(std::memcmp(now.Bytes().data(), disk.data(), disk.size()) == 0);
  }
  return 0;
}
