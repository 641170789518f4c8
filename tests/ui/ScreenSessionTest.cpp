// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random sessions on every tool window with real input events: after
// each action, what each shown window has flushed is what the window painted
// whole shows, and each shown picture is its surface converted whole. The
// sessions are split into shards (a test each, run side by side); each
// display and scale runs seeds of its own. KSTV_SESSION_SEED=N runs session N
// alone (ScreenSession.OneSeed), on the display and scale of the run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "tests/ui/ScreenSession.h"

namespace kstv {
namespace {

constexpr int Shards = 8;
constexpr int SessionsPerShard = 9;
constexpr int ActionsPerSession = 50;

// 1000 offscreen at scale 1, 2000 at scale 2, 3000 on X at scale 1, 4000 at scale 2.
uint32_t FirstSeed() {
  const bool onX = QGuiApplication::platformName() == "xcb";
  const bool scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1.5;
  return 1000u * (1 + (onX ? 2 : 0) + (scaled ? 1 : 0));
}

void RunSession(uint32_t seed) {
  test::ScreenSession session(seed);
  if (const std::optional<std::string> difference = session.Run(ActionsPerSession))
    ADD_FAILURE() << *difference;
}

class ScreenSession : public testing::TestWithParam<int> {};

TEST_P(ScreenSession, EveryWindowShowsWhatItsStateDrawsWhole) {
  const uint32_t first = FirstSeed() + static_cast<uint32_t>(GetParam() * SessionsPerShard);
  for (uint32_t seed = first; seed < first + SessionsPerShard; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSession(seed);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ScreenSession, testing::Range(0, Shards));

TEST(ScreenSession, OneSeed) {
  const char* seed = std::getenv("KSTV_SESSION_SEED");
  if (!seed) GTEST_SKIP() << "KSTV_SESSION_SEED names the session";
  RunSession(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
}

}  // namespace
}  // namespace kstv
