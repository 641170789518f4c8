// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seed inputs of the fuzz targets.
#include <string>
#include <string_view>
#include <vector>

namespace kstv::fuzz {

// The seeds of target (empty for a target without seeds).
std::vector<std::string> SeedsFor(std::string_view target);

}  // namespace kstv::fuzz
