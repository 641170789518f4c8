// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the window tests: one QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, in a home of the run's own
// (tests/support/ScratchHome.h), so that no test reads or writes the user's
// settings; a run that changed them fails.
#include <QApplication>

#include "tests/support/TestRun.h"

int main(int argc, char** argv) {
  const kstv::test::ScratchHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return kstv::test::RunAllTests(home, argc, argv);
}
