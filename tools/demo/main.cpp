// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-demo OUTDIR: writes the demo game image, palette and config.
#include <cstdio>
#include <exception>

#include "tools/demo/DemoData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrova-demo OUTDIR\n");
    return 2;
  }
  try {
    kstv::WriteDemoFiles(kstv::MakeDemoFiles(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrova-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
