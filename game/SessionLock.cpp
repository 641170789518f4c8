// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/SessionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "config/Errors.h"
#include "game/FileRead.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxLockText = 8192;

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
  throw FileError(file.string(), what + ": " + SystemReason(errno));
}

// Compares device and inode, so it tells whether the name still leads to the open file. False also
// when either stat fails, as when the name is gone.
bool SameFile(int fd, const fs::path& file) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

SessionLock SessionLock::Create(const fs::path& file, const std::string& text) {
  fs::path temporary = file;
  temporary += ".new";
  const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail(temporary, "cannot be made");
  // From here lock owns fd, so its destructor closes it when Fail throws.
  SessionLock lock(file, fd);
  // The rename comes last: the file gets its final name already locked and filled. The flock
  // belongs to the open file, not the name, and so survives the rename.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::rename(temporary.c_str(), file.c_str()) != 0) {
    // unlink may overwrite errno, which Fail reads for its message.
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    Fail(file, "cannot be made");
  }
  return lock;
}

SessionLock::Try SessionLock::TryTake(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) Fail(file, "cannot be opened");
  SessionLock lock(file, fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Destroying lock here closes only this descriptor; the holder's flock stays.
    if (errno == EWOULDBLOCK) return {Outcome::Held, std::nullopt};
    Fail(file, "cannot be locked");
  }
  // Removed by the session that held it, before the lock was ours.
  if (!SameFile(fd, file)) return {Outcome::Gone, std::nullopt};
  return {Outcome::Taken, std::move(lock)};
}

// The source is left with -1, so its destructor does not close the descriptor and end the lock
// just moved.
SessionLock::SessionLock(SessionLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SessionLock::~SessionLock() {
  if (fd_ >= 0) ::close(fd_);
}

void SessionLock::RemoveFile() {
  if (fd_ < 0) return;
  // Unlinked while still locked, and only if the name still leads to this file: one that has
  // replaced it stays.
  if (SameFile(fd_, path_)) ::unlink(path_.c_str());
  ::close(std::exchange(fd_, -1));
}

std::string LockFileText(const fs::path& file) {
  // Takes no flock, so the text can be read while a session holds the file. O_NONBLOCK keeps a
  // FIFO of that name from blocking the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  std::string text(MaxLockText, '\0');
  const ssize_t n = ::read(fd, text.data(), text.size());
  ::close(fd);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

}  // namespace kstv
