// SPDX-License-Identifier: GPL-3.0-or-later
// LoadConfig of large config files (1K, 8K and 32,767 cells), and what it is
// measured against: one plain scan of the same bytes.
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/BigConfig.h"
#include "bench/Register.h"
#include "config/ConfigLoader.h"

namespace kstv::bench {

namespace {

std::vector<uint8_t> ConfigBytes(int cells) {
  const std::string text = MakeBigConfig(cells);
  return {text.begin(), text.end()};
}

// The store as LoadConfig finds it at start-up: the cells the last load wrote
// zeroed again (a cost of 4 bytes per cell, inside the figure), no index,
// no counts, no listing.
void Empty(ConfigStore& store, std::vector<std::string>& listing) {
  std::fill_n(store.CfgData.begin(), store.CfgLength, 0);
  store.CfgIndex.fill(0);
  store.CfgLength = 0;
  store.CfgLabelCount = 0;
  listing.clear();
}

void LoadConfigFigure(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  const std::vector<uint8_t> bytes = ConfigBytes(cells);
  ConfigStore store;
  std::vector<std::string> listing;
  int16_t loaded = 0;
  for (auto _ : state) {
    LoadConfig(bytes, true, listing, store);
    loaded = store.CfgLength;
    benchmark::DoNotOptimize(store.CfgData.data());
    benchmark::ClobberMemory();
    Empty(store, listing);
  }
  if (loaded != cells) throw std::logic_error("the config did not load all its cells");
  state.SetComplexityN(cells);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Reading each byte once with the least serial work the compiler cannot turn
// into vector code: a running checksum that rotates by one bit and takes in
// the byte with an exclusive or, each step depending on the one before.
uint32_t ByteScan(std::span<const uint8_t> bytes) {
  uint32_t sum = 0;
  for (const uint8_t b : bytes) sum = std::rotl(sum, 1) ^ b;
  return sum;
}

void ByteScanBaseline(benchmark::State& state) {
  const std::vector<uint8_t> bytes = ConfigBytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bytes.data());
    uint32_t sum = ByteScan(bytes);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

void RegisterConfigBenchmarks() {
  WithFastest(Register("LoadConfig", LoadConfigFigure)->Arg(1024)->Arg(8192)->Arg(32767))
      ->Complexity();
  Register("ByteScan", ByteScanBaseline)->Arg(32767);
}

}  // namespace kstv::bench
