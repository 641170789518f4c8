// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A config file of a chosen number of cells, written as a user would write a
// large one: labels holding tables of numbers (plain, negative, bit patterns)
// with a comment on every row, tables of texts with their index labels, and
// the bindings at the end.
#include <string>

namespace kstv::bench {

// Exactly `cells` cells (1..32767), within every limit of the language.
std::string MakeBigConfig(int cells);

}  // namespace kstv::bench
