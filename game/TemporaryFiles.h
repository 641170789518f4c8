// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hidden files a write makes beside its target (".kestrova-PID-N": the new
// bytes on their way, and an old file kept aside until every target of a run
// is in place), and what makes sure none outlives its program:
//   - while one exists it is listed in a fixed table that a handler of
//     SIGTERM, SIGINT and SIGHUP reads: the handler removes every listed file
//     (unlinkat only, async-signal-safe), then the signal ends the program as
//     it would have; a signal that was ignored (nohup) stays ignored;
//   - those of a program killed outright (SIGKILL, a power cut) are removed
//     later, by the next program of ours that starts beside them or writes into
//     their folder: only files of the pattern, regular, of this user, whose
//     process no longer runs.
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kstv {

constexpr std::string_view TemporaryPrefix = ".kestrova-";

// One temporary file in an open folder, removed with this object (or by the
// signal handler) unless Keep() was called; the folder's descriptor must stay
// open while it lives.
class TemporaryFile {
 public:
  // Calls make(name) with free names of the pattern until it makes the file
  // under one (returns 0) or fails otherwise than EEXIST: empty then, errno
  // set. make: an open with O_CREAT | O_EXCL, a link, a rename that replaces
  // nothing.
  static TemporaryFile Make(int folderFd, const std::function<int(const char* name)>& make);

  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& FileName() const { return name_; }
  bool Empty() const { return name_.empty(); }
  // The file left its name (renamed away): nothing to remove any more.
  void Keep();
  // Removes the file now; false with errno set when that fails (it is kept).
  bool Remove();

 private:
  TemporaryFile(int folderFd, std::string name, int slot)
      : folderFd_(folderFd), name_(std::move(name)), slot_(slot) {}
  void Unlist();

  int folderFd_ = -1;
  std::string name_;
  int slot_ = -1;  // its place in the handler's table; -1: not listed (the table was full)
};

// Holds SIGTERM, SIGINT and SIGHUP in this thread while targets are renamed
// into place (or put back), and makes the handler, when it runs in another
// thread meanwhile, wait until that is done: a signal never ends a run with
// its targets half placed.
class PlacingTargets {
 public:
  PlacingTargets();
  ~PlacingTargets();
  PlacingTargets(const PlacingTargets&) = delete;
  PlacingTargets& operator=(const PlacingTargets&) = delete;

 private:
  sigset_t before_{};
};

// Removes from folder the temporaries of our programs that no longer run:
// files of the pattern, regular, owned by this user, whose process id names
// no running process. A folder that cannot be read is let be.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace kstv
