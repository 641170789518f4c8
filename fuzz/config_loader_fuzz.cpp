// SPDX-License-Identifier: GPL-3.0-or-later
// LoadConfig on arbitrary bytes: only the loader's own errors, and the store's
// invariants hold whatever the file holds. Recording the bindings changes
// nothing of the store, and every table's name is one short line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "config/ConfigLoader.h"
#include "config/Errors.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kstv::ConfigStore store;
  std::vector<std::string> listing;
  try {
    kstv::LoadConfig(std::span<const uint8_t>(data, size), true, listing, store);
  } catch (const kstv::ConfigLimitError&) {
    // The loader's own error: the cells before it stay, CfgLength counts them.
  }
  Require(store.CfgData.size() == static_cast<size_t>(kstv::ConfigStore::CellCount));
  Require(listing.size() == store.CfgLabelCount);
  Require(store.CfgLength >= 0 && store.CfgLength <= 32767);
  // No cell at or after CfgLength was ever written.
  static const std::vector<int32_t> zeros(kstv::ConfigStore::CellCount, 0);
  const size_t untouched = store.CfgData.size() - static_cast<size_t>(store.CfgLength);
  Require(std::memcmp(store.CfgData.data() + store.CfgLength, zeros.data(),
                      untouched * sizeof(int32_t)) == 0);
  for (int16_t entry : store.CfgIndex) Require(entry >= 0);

  kstv::ConfigStore again;
  kstv::ConfigLabels labels;
  std::vector<std::string> listed;
  try {
    kstv::LoadConfig(std::span<const uint8_t>(data, size), true, listed, again, labels);
  } catch (const kstv::ConfigLimitError&) {
  }
  Require(again.CfgLength == store.CfgLength && again.CfgIndex == store.CfgIndex &&
          listed == listing);
  Require(std::memcmp(again.CfgData.data(), store.CfgData.data(),
                      static_cast<size_t>(store.CfgLength) * sizeof(int32_t)) == 0);
  for (int id = 0; id < kstv::ConfigStore::IdCount; ++id) {
    if (id > 0 && !labels.Bindings[static_cast<size_t>(id)]) continue;  // all alike
    const std::string name = kstv::TableName(labels, id, store.CfgIndex[id]);
    Require(name.size() < 400 && name.find('\n') == std::string::npos);
  }
  return 0;
}
