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

}  // namespace kstv
