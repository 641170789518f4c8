// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Rebase.h"

#include <algorithm>
#include <stdexcept>

namespace kstv {

// Carries unsaved edits over to a file that changed on disk, with one choice settling all the
// conflicts. RebaseEdits finds the edits and conflicts, ReappliedBytes filters them by that
// choice, and ReapplyEdits writes the result into an image. With 10 opened and 20 edited, 30 on
// disk is a conflict, while 10 or 20 there is none.
Rebase RebaseEdits(std::span<const uint8_t> opened, std::span<const uint8_t> edited,
                   std::span<const uint8_t> onDisk) {
  if (opened.size() != edited.size() || opened.size() != onDisk.size())
    throw std::invalid_argument("a rebase needs three images of one size");
  Rebase rebase;
  rebase.Edits = ChangedBytes(opened, edited);
  for (const RecoveredByte& e : rebase.Edits) {
    const auto at = static_cast<size_t>(e.Offset);
    // Both sides changed the byte, and not alike.
    if (onDisk[at] != opened[at] && onDisk[at] != e.Value)
      rebase.Conflicts.push_back({e.Offset, opened[at], onDisk[at], e.Value});
  }
  return rebase;
}

std::vector<RecoveredByte> ReappliedBytes(const Rebase& rebase, ConflictChoice keep) {
  if (keep == ConflictChoice::Yours) return rebase.Edits;
  std::vector<RecoveredByte> bytes;
  // Both lists ascend and each conflict's offset is also an edit's, so one cursor moving forward
  // pairs them in a single pass.
  auto conflict = rebase.Conflicts.begin();
  for (const RecoveredByte& e : rebase.Edits) {
    while (conflict != rebase.Conflicts.end() && conflict->Offset < e.Offset) ++conflict;
    if (conflict != rebase.Conflicts.end() && conflict->Offset == e.Offset) continue;
    bytes.push_back(e);
  }
  return bytes;
}

void ReapplyEdits(GameImage& image, const std::vector<RecoveredByte>& bytes) {
  const EditStep step(image.History(), "Re-apply Edits");
  for (const RecoveredByte& b : bytes)
    image.Set(PosOfOffset(b.Offset), b.Value, "a re-applied edit");
}

}  // namespace kstv
