// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigLabels.h"

namespace kstv {

std::string TableName(const ConfigLabels& labels, int id, int64_t cell) {
  const std::string at = "cell " + std::to_string(cell);
  const std::string ids = std::to_string(id);
  // Tested first, because bindings that were not recorded are empty and would otherwise read as
  // never bound.
  if (!labels.Known) return "config ID " + ids + ", " + at;
  const std::optional<ConfigLabels::Binding>& bound = labels.Bindings[static_cast<size_t>(id)];
  if (!bound) return "config ID " + ids + " is never bound, its table is read from " + at;
  if (bound->Found) return "label \"" + bound->Name + "\"";
  const std::string binding =
      "\"%" + ids + "=" + bound->Name + "\" names no closed label, its table is ";
  if (bound->Open.empty()) return binding + "at " + at;
  return binding + "the open label \"" + bound->Open + "\" at " + at;
}

}  // namespace kstv
