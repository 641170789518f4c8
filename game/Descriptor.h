#pragma once
// A file descriptor closed on every way out of the code that opened it.
#include <unistd.h>

namespace kstv {

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace kstv
