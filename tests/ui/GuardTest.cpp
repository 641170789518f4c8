// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Guard.h"

namespace kstv::platform {
namespace {

TEST(Guard, EveryFailureOfAnActionIsReportedAndAStreamReportsARepeatOnce) {
  std::vector<std::string> shown;
  const Guard guard([&](const std::string& m) { shown.push_back(m); });
  auto fail = [](const char* m) { return [m] { throw std::runtime_error(m); }; };
  guard.Run(fail("a"));
  guard.Run(fail("a"));
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "a"}));
  shown.clear();
  auto move = guard.WrapRepeating([&](int x) {
    if (x > 0) throw std::runtime_error("drag " + std::to_string(x > 5));
  });
  move(1), move(2), move(3);  // one drag failing on every step
  move(9);                    // another failure
  move(0);                    // a step that runs through
  move(1);                    // the first failure again, after a success
  EXPECT_EQ(shown, (std::vector<std::string>{"drag 0", "drag 1", "drag 0"}));
}

TEST(Guard, AStreamsOneFailureIsReportedAgainAfterAStepThatRunsThrough) {
  std::vector<std::string> shown;
  const Guard guard([&](const std::string& m) { shown.push_back(m); });
  auto move = guard.WrapRepeating([&](int x) {
    if (x > 0) throw std::runtime_error("drag");
  });
  move(1), move(1);  // the same failure: once
  move(0);           // a step that runs through
  move(1), move(1);  // the same failure again: once more
  EXPECT_EQ(shown, (std::vector<std::string>{"drag", "drag"}));
}

}  // namespace
}  // namespace kstv::platform
