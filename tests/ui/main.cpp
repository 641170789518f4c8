// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the window tests: one QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, in a home of the run's own
// (tests/support/ScratchHome.h), so that no test reads or writes the user's
// settings; a run that changed them fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "tests/support/ScratchHome.h"

int main(int argc, char** argv) {
  const kstv::test::ScratchHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  if (const std::string change = home.UserSettingsChange(); !change.empty()) {
    std::fprintf(stderr, "%s\n", change.c_str());
    return 1;
  }
  return failed;
}
