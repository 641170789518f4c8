// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a load of the config knew beside its cells: the name each config ID was
// bound by. The store keeps only addresses; messages about a table name the
// label the user wrote.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/Common.h"

namespace kstv {

struct ConfigLabels {
  // The last binding "%ID=name" of an ID.
  struct Binding {
    std::string Name;  // the name as written, as Excerpt shows it (at most MaxShownName bytes)
    bool Found;        // a closed label of that name gave the address
    std::string Open;  // otherwise the open label whose address it took, shown so; "" if none
  };
  static constexpr size_t MaxShownName = 100;

  bool Known = false;  // false for a store not made by LoadConfig
  std::array<std::optional<Binding>, ConfigStore::IdCount> Bindings{};
};

// How a message names the table of config ID id, whose table starts at cell
// `cell`: `label "level0"`; `"%0=lvl" names no closed label, its table is the
// open label "x" at cell 12`; `config ID 0 is never bound, its table is read
// from cell 0`; `config ID 0, cell 100` for a store not loaded.
std::string TableName(const ConfigLabels& labels, int id, int64_t cell);

}  // namespace kstv
