// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PatchApply.h"

#include "game/BpsPatch.h"
#include "game/EditHistory.h"
#include "game/GameImage.h"
#include "game/IpsPatch.h"

namespace kstv {

namespace {

// Applies an IPS or BPS patch to the edited image. PatchedImage builds the result in a separate
// buffer, and ApplyPatch then writes the bytes that differ. SameLength checks both BPS results,
// which are later matched byte by byte against the image.
std::vector<uint8_t> SameLength(std::vector<uint8_t> result, size_t length) {
  if (result.size() != length)
    throw PatchError("the patch makes an image of " + std::to_string(result.size()) +
                     " bytes; the editor keeps " + std::to_string(length));
  return result;
}

}  // namespace

std::vector<uint8_t> PatchedImage(std::span<const uint8_t> image, std::span<const uint8_t> asRead,
                                  std::span<const uint8_t> patch) {
  // An IPS patch carries no checksum of its source, so it goes over the bytes as they stand; a BPS
  // patch does, which is what makes the fallback below possible.
  if (IsIps(patch)) return ApplyIps(image, patch);
  if (!IsBps(patch)) throw PatchError("the file is neither an IPS nor a BPS patch");
  try {
    return SameLength(ApplyBps(image, patch), image.size());
  } catch (const PatchForOtherImage&) {
    // Made for the image as opened: its changes over the edits made since.
    const std::vector<uint8_t> fromOpened = SameLength(ApplyBps(asRead, patch), asRead.size());
    // Only bytes the patch changes are taken over. For a byte opened as 10 and edited to 12, a
    // patch that leaves 10 keeps the 12, and one that makes 20 gives 20. image and asRead must be
    // equally long.
    std::vector<uint8_t> result(image.begin(), image.end());
    for (size_t i = 0; i < result.size(); ++i)
      if (fromOpened[i] != asRead[i]) result[i] = fromOpened[i];
    return result;
  }
}

size_t ApplyPatch(GameImage& image, std::span<const uint8_t> asRead, std::span<const uint8_t> patch,
                  const std::string& name) {
  // The result is complete before the step opens, so a refused patch leaves both image and history
  // alone.
  const std::vector<uint8_t> result = PatchedImage(image.Bytes(), asRead, patch);
  const EditStep step(image.History(), "Apply " + name);
  size_t changed = 0;
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == image.Bytes()[i]) continue;
    image.Set(PosOfOffset(static_cast<int64_t>(i)), result[i], "a patched byte");
    ++changed;
  }
  return changed;
}

}  // namespace kstv
