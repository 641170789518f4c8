// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this build runs under AddressSanitizer (GCC's and Clang's ways of
// saying so): its quarantine holds freed memory back, so what a process keeps
// resident says nothing of a leak.

namespace kstv::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif
#else
inline constexpr bool Sanitized = false;
#endif

}  // namespace kstv::test
