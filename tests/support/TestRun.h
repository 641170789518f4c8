// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test program's GoogleTest run in the run's own home: a run that changed
// the user's settings fails, naming the change. Qt-free.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/ScratchHome.h"

namespace kstv::test {

// The tests argv names, run; their result, or 1 when the user's settings file
// changed. home is made first in main, before anything reads the variables.
inline int RunAllTests(const ScratchHome& home, int& argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  if (const std::string change = home.UserSettingsChange(); !change.empty()) {
    std::fprintf(stderr, "%s\n", change.c_str());
    return 1;
  }
  return failed;
}

}  // namespace kstv::test
