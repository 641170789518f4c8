// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's record form, which comes from outside (any program may put
// bytes of its type there): any input is no record, or a record whose bytes
// fit its kind, whose form is the input again and whose text can be written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "game/Clip.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const std::optional<kstv::Clip> clip = kstv::ParseClipData(input);
  if (!clip) return 0;
  const std::vector<uint8_t> again = kstv::ClipData(*clip);
  Require(std::equal(again.begin(), again.end(), input.begin(), input.end()));
  Require(!kstv::ClipText(*clip).empty());
  Require(kstv::ParseClipData(again).has_value());
  return 0;
}
