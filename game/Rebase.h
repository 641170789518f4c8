// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Re-applying the unsaved edits onto the image file as another program left
// it. The edits are the bytes the image in memory holds that differ from the
// file as the editor last read or wrote it ("opened"); each goes onto the
// file as it is now ("on disk"). An edited byte that the other program also
// changed, to another value than the edit's, is a conflict: the user keeps
// the edit or the disk's byte, for every conflict at once.
#include <cstdint>
#include <span>
#include <vector>

#include "game/GameImage.h"
#include "game/Recovery.h"

namespace kstv {

struct RebaseConflict {
  FileOffset Offset = 0;
  uint8_t Opened = 0, OnDisk = 0, Yours = 0;
  bool operator==(const RebaseConflict&) const = default;
};

struct Rebase {
  std::vector<RecoveredByte> Edits;       // ascending offsets: the edited value of each
  std::vector<RebaseConflict> Conflicts;  // ascending offsets, each one of Edits'
};

// The edits of edited over opened, and where they conflict with onDisk. The
// three hold the same number of bytes (std::invalid_argument otherwise).
Rebase RebaseEdits(std::span<const uint8_t> opened, std::span<const uint8_t> edited,
                   std::span<const uint8_t> onDisk);

enum class ConflictChoice { Yours, Disk };
// The bytes to write onto the image on disk: every edit, or, keeping the
// disk's bytes, every edit but the conflicts.
std::vector<RecoveredByte> ReappliedBytes(const Rebase& rebase, ConflictChoice keep);
// Writes bytes into image as one undo step, "Re-apply Edits".
void ReapplyEdits(GameImage& image, const std::vector<RecoveredByte>& bytes);

}  // namespace kstv
