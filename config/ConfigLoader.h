// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LoadConfig: the config language, from the bytes of "kestrova.dat" into the
// config store, printing one listing line per closed label.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "config/Common.h"
#include "config/ConfigLabels.h"

namespace kstv {

// The config file's name in the program's folder.
constexpr const char* ConfigFileName = "kestrova.dat";

// Loads bytes (the whole file, read in one pass) into store, a fresh, zeroed
// store: cells from address 0, CfgIndex by config ID, CfgLength, CfgLabelCount.
// With listing on, appends one line "$" + upper-case hex cell address + ": " +
// name per closed label to target. The end of the file ends whatever is being
// read: a number or a binding's name is complete, a text gets no terminator, a
// binding without its "=" binds nothing. Exceeding a limit of the language
// raises ConfigLimitError naming the limit and the 0-based byte offset where it
// was hit; the cells written before it stay and CfgLength counts them.
void LoadConfig(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
                ConfigStore& store);
// The same, also recording into labels (fresh) the name each ID was bound by.
void LoadConfig(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
                ConfigStore& store, ConfigLabels& labels);

}  // namespace kstv
