// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-fuzz-seeds TARGET FOLDER: writes the seed inputs of a fuzz target,
// made from the demo data and small fixtures like the tests' own.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSeeds.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kestrova-fuzz-seeds TARGET FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  const std::vector<std::string> seeds = kstv::fuzz::SeedsFor(argv[1]);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) {
      std::fprintf(stderr, "kestrova-fuzz-seeds: cannot write into %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
