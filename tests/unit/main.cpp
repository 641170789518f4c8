// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the Qt-free tests, in a home of the run's own
// (tests/support/ScratchHome.h); a run that changed the user's settings fails.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  const kstv::test::ScratchHome home;
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  if (const std::string change = home.UserSettingsChange(); !change.empty()) {
    std::fprintf(stderr, "%s\n", change.c_str());
    return 1;
  }
  return failed;
}
