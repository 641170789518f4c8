#pragma once
// LoadConfig: the config language, from the bytes of "kestrova.dat" into the
// config store, printing one listing line per closed label.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "config/Common.h"

namespace kstv {

// Loads bytes into store (a fresh, zeroed store). With listing on, appends one
// line "$" + hex address + ": " + name per closed label to target. Exceeding a
// limit of the language raises ConfigLimitError naming the limit and the byte
// offset; the cells written before it stay.
void LoadConfig(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
                ConfigStore& store);

}  // namespace kstv
