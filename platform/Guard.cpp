#include "platform/Guard.h"

#include <exception>

namespace kstv::platform {

void Guard::Run(const std::function<void()>& handler) const {
  try {
    handler();
  } catch (const std::exception& e) {
    sink_(e.what());
  }
}

}  // namespace kstv::platform
