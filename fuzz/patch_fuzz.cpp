// SPDX-License-Identifier: GPL-3.0-or-later
// The patch readers on any bytes: an IPS or BPS applied to a small image
// either gives an image or a PatchError, never a read or write outside the
// patch, the image or the result. A BPS's footer is made to match first
// (unless the first byte is odd), so that the actions are reached, not only
// the CRC check; an applied BPS is written again and must apply back.
//
// Input: [mode: 1 byte][patch]: mode bit 0 set keeps the patch's own footer.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/BpsPatch.h"
#include "game/Crc32.h"
#include "game/IpsPatch.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void PutCrc(std::vector<uint8_t>& patch, size_t at, uint32_t crc) {
  for (int i = 0; i < 4; ++i) patch[at + i] = static_cast<uint8_t>(crc >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> image(300);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  std::vector<uint8_t> patch(data + 1, data + size);
  if (!(data[0] & 1) && kstv::IsBps(patch) && patch.size() >= 16) {
    PutCrc(patch, patch.size() - 12, kstv::Crc32(image));
    PutCrc(patch, patch.size() - 4, kstv::Crc32(std::span(patch).first(patch.size() - 4)));
  }
  try {
    if (kstv::IsBps(patch)) {
      const std::vector<uint8_t> target = kstv::ApplyBps(image, patch);
      const std::vector<uint8_t> again = kstv::BpsPatch(image, target, "m");
      Require(kstv::ApplyBps(image, again) == target);
    } else {
      const std::vector<uint8_t> result = kstv::ApplyIps(image, patch);
      Require(result.size() == image.size());
    }
  } catch (const kstv::PatchError&) {
  }
  return 0;
}
