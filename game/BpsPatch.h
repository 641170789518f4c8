// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BPS patches: "BPS1", the source, target and metadata sizes as the format's
// variable-length numbers, the metadata text, the actions, then the CRC-32s of
// the source, the target and the patch itself (4 bytes each, little-endian).
// An action is a number (length - 1) * 4 + kind: SourceRead copies the source
// at the output's offset, TargetRead takes bytes from the patch, SourceCopy and
// TargetCopy copy from a signed distance (doubled, sign in bit 0) after the
// last copy of their kind, from the source or from the output so far.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/Errors.h"

namespace kstv {

// A patch that is no BPS, is damaged, or is for another source.
class PatchError : public KstvError {
 public:
  using KstvError::KstvError;
};
// A BPS made for another source than the one it is applied to.
class PatchForOtherImage : public PatchError {
 public:
  using PatchError::PatchError;
};
// The largest patch file read: far beyond any patch of a game image.
constexpr uint64_t MaxPatchBytes = 64 * 1024 * 1024;

// What a patch's header and footer say.
struct BpsFacts {
  uint64_t SourceSize = 0, TargetSize = 0;
  std::string Metadata;
  uint32_t SourceCrc = 0, TargetCrc = 0, PatchCrc = 0;
};

// The patch that turns source into target, metadata held as given.
std::vector<uint8_t> BpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target,
                              std::string_view metadata);
// The header and footer of patch; PatchError when it is no BPS or its own
// CRC-32 does not match.
BpsFacts ReadBpsFacts(std::span<const uint8_t> patch);
// Whether patch is a BPS (by its first four bytes).
bool IsBps(std::span<const uint8_t> patch);
// patch applied to source; PatchError when it is for another source (size or
// CRC-32, both CRCs named), damaged, or its result is not the target it names.
std::vector<uint8_t> ApplyBps(std::span<const uint8_t> source, std::span<const uint8_t> patch);

}  // namespace kstv
