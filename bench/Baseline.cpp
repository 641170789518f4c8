// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline B: one memcpy of a screen picture's 32-bit image (257 x 258
// pixels of 4 bytes). The copy is made into memory the compiler must assume
// is read afterwards, so it cannot drop it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/Register.h"

namespace kstv::bench {

namespace {

constexpr size_t ImageBytes = size_t{257} * 258 * 4;

void ImageCopy(benchmark::State& state) {
  std::vector<uint8_t> from(ImageBytes, 1), to(ImageBytes, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), ImageBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ImageBytes);
}

}  // namespace

void RegisterBaseline() { Register("B.memcpy", ImageCopy); }

}  // namespace kstv::bench
