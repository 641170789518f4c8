// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CRC-32 as zip, PNG and the IPS tools compute it (ISO 3309): what the
// recovery file records of an image, and how a copied run is checked.
#include <cstdint>
#include <span>
#include <string>

namespace kstv {

// The CRC-32 of bytes, continued from crc (the CRC of the bytes before them; 0
// to start).
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
// value as eight upper-case hexadecimal digits ("1C2A9E07"): how messages
// and file names give a CRC-32.
std::string Hex8(uint32_t value);

}  // namespace kstv
