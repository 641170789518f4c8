// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the Qt-free tests, in a home of the run's own
// (tests/support/ScratchHome.h); a run that changed the user's settings fails.
#include "tests/support/TestRun.h"

int main(int argc, char** argv) {
  const kstv::test::ScratchHome home;
  return kstv::test::RunAllTests(home, argc, argv);
}
