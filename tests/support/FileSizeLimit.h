// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk, even for root: while it lives, no file of this process or of
// the processes it starts grows beyond a limit; the signal that would end
// them is ignored, so the write fails instead.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace kstv::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int) = SIG_DFL;
};

}  // namespace kstv::test
