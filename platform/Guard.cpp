// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Guard.h"

#include <exception>

namespace kstv::platform {

// Runs handlers and hands a std::exception's message to the sink; other thrown types pass through.
void Guard::Run(const std::function<void()>& handler) const {
  try {
    handler();
  } catch (const std::exception& e) {
    sink_(e.what());
  }
}

void Guard::RunRepeating(const std::function<void()>& handler) const {
  try {
    handler();
    lastRepeated_.clear();
  } catch (const std::exception& e) {
    // Only the last message is kept, so failures A, A, B, A report A, B, A.
    if (lastRepeated_ == e.what()) return;
    lastRepeated_ = e.what();
    sink_(lastRepeated_);
  }
}

}  // namespace kstv::platform
