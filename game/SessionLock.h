// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exclusive lock (flock) on a file, held from the moment it is taken until
// the lock ends: how an editor session marks its recovery file as its own
// while it runs. The system drops the lock with the process, so a lock that
// can be taken belongs to a session that has ended.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kstv {

class SessionLock {
 public:
  // A new lock file at file holding text, locked before it appears under its
  // name (made beside it and renamed), so that no one else can take it first.
  // FileError when it cannot be made.
  static SessionLock Create(const std::filesystem::path& file, const std::string& text);
  // The lock on the existing file at file, or on a new empty one: Held when
  // another process holds it, Gone when the file was removed or replaced
  // while it was being taken. FileError when it cannot be opened.
  enum class Outcome { Taken, Held, Gone };
  struct Try;
  static Try TryTake(const std::filesystem::path& file);

  SessionLock(SessionLock&&) noexcept;
  SessionLock& operator=(SessionLock&&) noexcept;
  ~SessionLock();  // the lock ends; the file stays

  const std::filesystem::path& Path() const { return path_; }
  // Removes the file, then ends the lock.
  void RemoveFile();

 private:
  SessionLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::filesystem::path path_;
  int fd_ = -1;
};

struct SessionLock::Try {
  Outcome What = Outcome::Gone;
  std::optional<SessionLock> Lock;  // Taken
};

// The text of a lock file (at most a few hundred bytes); empty when it cannot be read.
std::string LockFileText(const std::filesystem::path& file);

}  // namespace kstv
