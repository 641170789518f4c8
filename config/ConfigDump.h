// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Resource Dump's two products from the config store: a page of cells as
// the window prints it, and the bytes of the dump file "tarvik.pad".
#include <cstdint>
#include <string>
#include <vector>

#include "config/Common.h"

namespace kstv {

constexpr const char* DumpFileName = "tarvik.pad";
constexpr int DumpCellsPerPage = 128;
constexpr int DumpLastPage = 511;  // pages 0..511 cover cells 0..65535
constexpr int DumpModeHex = 0;     // DumpMode: hexadecimal view
constexpr int DumpModeText = 1;    // DumpMode: text view

// The 18 lines the window prints for page (0..511) in mode (DumpModeHex or
// DumpModeText): the heading, an empty line, 16 lines of 8 cells. Characters of
// the text view are single bytes (Latin-1). A PositionError for a page outside
// 0..511.
std::vector<std::string> DumpPageLines(const ConfigStore& store, int page, int mode);

// The dump file: CfgLabelCount N (1 byte), CfgIndex 0..N (2 bytes each),
// CfgLength L (2 bytes), CfgData 0..L (4 bytes each), all little-endian;
// 9 + 2N + 4L bytes.
std::vector<uint8_t> DumpFileBytes(const ConfigStore& store);

}  // namespace kstv
