// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// IPS patches: "PATCH", records of (3-byte big-endian offset, 2-byte big-endian
// length, bytes), "EOF". One record per run of consecutive changed bytes, in
// ascending order; no run-length records.
#include <cstdint>
#include <span>
#include <vector>

namespace kstv {

// The patch that turns original into edited (both the same length).
std::vector<uint8_t> IpsPatch(std::span<const uint8_t> original, std::span<const uint8_t> edited);
// Whether patch is an IPS (by its first five bytes).
bool IsIps(std::span<const uint8_t> patch);
// patch applied to image, whose length it keeps: run-length records and a
// truncation length after "EOF" are read as other tools write them.
// PatchError (game/BpsPatch.h) when it is no IPS, is cut short, or a record
// lies outside the image (named by its offset and length).
std::vector<uint8_t> ApplyIps(std::span<const uint8_t> image, std::span<const uint8_t> patch);

}  // namespace kstv
