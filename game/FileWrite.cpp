// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/Errors.h"
#include "game/Descriptor.h"
#include "game/TailCopy.h"
#include "game/TemporaryFiles.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr const char* StandardOutputShown = "standard output";

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
  throw FileError(file.string(), problem);
}

bool IsStandardOutput(const fs::path& target) { return target.native() == StandardOutputName; }

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void RefuseInput(const fs::path& target, const struct stat& st, std::span<const InputFile> inputs) {
  for (const InputFile& input : inputs)
    if (input.Identity == IdentityOf(st))
      Fail(target, "is the " + input.Role + " file itself" +
                       (input.Path == target ? "" : " (\"" + input.Path.string() + "\")") +
                       "; write to a new file");
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// All of bytes to fd, whatever the system takes per call.
void WriteAll(const fs::path& shown, int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(shown, "cannot be written: " + SystemReason(errno));
    done += static_cast<size_t>(n);
  }
}

// "name" (appended piece by piece: GCC 12 warns of an overlap that cannot
// happen, -Wrestrict, when a literal starts the concatenation).
std::string InQuotes(const std::string& name) {
  return std::string(1, '"').append(name).append(1, '"');
}

bool EntryExists(int folder, const char* name) {
  struct stat st {};
  return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// One target on its way: the bytes in a temporary file beside it, synced,
// waiting for the rename; then, once placed, the old target kept aside until
// the whole run is in place. Everything it made is removed again unless the
// run succeeded.
class PendingFile {
 public:
  PendingFile(const FileToWrite& file, std::span<const InputFile> inputs, const PlacingCalls& calls)
      : target_(file.Path),
        name_(target_.filename().string()),
        bytes_(file.Bytes),
        tail_(file.Tail) {
    CheckWriteTarget(target_, inputs);
    if (IsStandardOutput(target_)) {
      CopyTail(tail_, target_, {});  // checked now; written after the renames
      return;
    }
    folder_ = Descriptor(::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.Fd() < 0) Fail(target_, "cannot be written: " + SystemReason(errno));
    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0;
    int fd = -1;
    temporary_ = TemporaryFile::Make(folder_.Fd(), [&](const char* name) {
      fd = ::openat(folder_.Fd(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      return fd < 0 ? -1 : 0;
    });
    if (temporary_.Empty()) Fail(target_, "cannot be written: " + SystemReason(errno));
    const Descriptor out(fd);
    // An existing file keeps its permissions (best effort: a file system
    // without them still gets the bytes).
    if (replaces) (void)::fchmod(fd, old.st_mode & 07777);
    WriteAll(target_, fd, bytes_);
    CopyTail(tail_, target_, {TailSink::Kind::File, fd, bytes_.size()});
    if (calls.SyncFile(fd) != 0) Fail(target_, "cannot be written: " + SystemReason(errno));
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool ToStandardOutput() const { return IsStandardOutput(target_); }
  const fs::path& Target() const { return target_; }

  // Renames the bytes over the target; keepOld: the old target is kept aside
  // first, for PutBack.
  void Place(std::span<const InputFile> inputs, const PlacingCalls& calls, bool keepOld) {
    CheckWriteTarget(target_, inputs);  // again: the folder may have changed meanwhile
    const int folder = folder_.Fd();
    existed_ = EntryExists(folder, name_.c_str());
    if (keepOld && existed_) KeepAside();
    if (calls.Rename(folder, temporary_.FileName().c_str(), folder, name_.c_str()) != 0) {
      const int error = errno;
      if (movedAside_) (void)PutBack();
      Fail(target_, "cannot be written: " + SystemReason(error));
    }
    temporary_.Keep();
    placed_ = true;
  }

  // Undoes Place: the old target back, or the new one gone where there was
  // none. What could not be done, or "".
  std::string PutBack() {
    if (!placed_ && !movedAside_) return "";
    const int folder = folder_.Fd();
    const bool ok = aside_.Empty()
                        ? existed_ || ::unlinkat(folder, name_.c_str(), 0) == 0
                        : ::renameat(folder, aside_.FileName().c_str(), folder, name_.c_str()) == 0;
    if (!ok) {
      const std::string problem =
          InQuotes(target_.string()) + " could not be put back: " + SystemReason(errno) +
          (aside_.Empty() ? ""
                          : " (its old file is " + InQuotes(aside_.FileName()) + " beside it)");
      aside_.Keep();  // left on the disk, the user's to take back
      return problem;
    }
    aside_.Keep();
    placed_ = movedAside_ = false;
    return "";
  }

  void WriteStream() {
    WriteAll(StandardOutputShown, STDOUT_FILENO, bytes_);
    CopyTail(tail_, StandardOutputShown, {TailSink::Kind::Stream, STDOUT_FILENO, 0});
  }

  // The run is in place: the old target goes.
  void Settle() { (void)aside_.Remove(); }

  // The folder's entries made durable; file systems that cannot sync a
  // folder say so and are let be. The system's reason, or 0.
  int SyncFolder(const PlacingCalls& calls) const {
    if (folder_.Fd() < 0 || calls.SyncFolder(folder_.Fd()) == 0) return 0;
    return errno == EINVAL || errno == ENOTSUP ? 0 : errno;
  }

 private:
  // A hard link to the old target under a temporary name, or where links
  // cannot be made, the target itself renamed there.
  void KeepAside() {
    const int folder = folder_.Fd();
    aside_ = TemporaryFile::Make(
        folder, [&](const char* name) { return ::linkat(folder, name_.c_str(), folder, name, 0); });
    if (aside_.Empty() && (errno == EPERM || errno == EMLINK || errno == ENOTSUP)) {
      aside_ = TemporaryFile::Make(folder, [&](const char* name) {
        return ::renameat2(folder, name_.c_str(), folder, name, RENAME_NOREPLACE);
      });
      movedAside_ = !aside_.Empty();
    }
    if (aside_.Empty())
      Fail(target_, "cannot be written: its old file cannot be kept aside: " + SystemReason(errno));
  }

  fs::path target_;
  std::string name_;  // the target's entry in its folder
  std::span<const uint8_t> bytes_;
  FileTail tail_;
  Descriptor folder_;  // closed last: the temporaries name entries in it
  TemporaryFile temporary_;
  TemporaryFile aside_;
  bool existed_ = false;
  bool placed_ = false;
  bool movedAside_ = false;
};

// Which entry a target names: its folder's identity and its own name.
std::pair<FileIdentity, std::string> EntryOf(const fs::path& target) {
  if (IsStandardOutput(target)) return {{}, std::string(StandardOutputName)};
  struct stat folder {};
  if (::stat(FolderOf(target).c_str(), &folder) != 0) return {{}, target.string()};
  return {IdentityOf(folder), target.filename().string()};
}

void RefuseTwice(std::span<const FileToWrite> files) {
  std::vector<std::pair<FileIdentity, std::string>> entries;
  for (const FileToWrite& file : files) {
    const auto entry = EntryOf(file.Path);
    for (size_t k = 0; k < entries.size(); ++k)
      if (entries[k] == entry)
        Fail(file.Path,
             "is written twice in one run" +
                 (files[k].Path == file.Path ? std::string()
                                             : " (also as \"" + files[k].Path.string() + "\")"));
    entries.push_back(entry);
  }
}

}  // namespace

void CheckWriteTarget(const fs::path& target, std::span<const InputFile> inputs) {
  struct stat st {};
  if (IsStandardOutput(target)) {
    // Redirected into an input ("kestrova-export image - >> velbrand.nes").
    if (::fstat(STDOUT_FILENO, &st) == 0) RefuseInput(StandardOutputShown, st, inputs);
    return;
  }
  const fs::path name = target.filename();
  if (name.empty() || name == "." || name == "..") Fail(target, "names a folder, not a file");
  if (::stat(target.c_str(), &st) == 0) {
    RefuseInput(target, st, inputs);
    if (!S_ISREG(st.st_mode))
      Fail(target, "is " + std::string(KindOfFile(st.st_mode)) +
                       ", not a regular file; nothing was written");
    return;
  }
  const int error = errno;
  // A link that leads nowhere (or round in a loop) is replaced like any other.
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return;
  if (error == ENOENT) return;  // a new file
  Fail(target, "cannot be written: " + SystemReason(error));
}

Written WriteFiles(std::span<const FileToWrite> files, std::span<const InputFile> inputs,
                   const PlacingCalls& calls) {
  RefuseTwice(files);
  for (const FileToWrite& file : files)
    if (!IsStandardOutput(file.Path)) RemoveStaleTemporaries(FolderOf(file.Path));
  std::vector<std::unique_ptr<PendingFile>> pending;
  for (const FileToWrite& file : files)
    pending.push_back(std::make_unique<PendingFile>(file, inputs, calls));
  // One file needs nothing kept aside: its rename replaces it or nothing.
  const bool several = pending.size() > 1;
  // Every target back as it was (the caller holds the signals); what a
  // failure after the first rename says of the run's other targets.
  const auto putBackAll = [&] {
    std::string problems;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      const std::string problem = (*it)->PutBack();
      if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
    }
    return problems.empty() ? std::string("no file of the run was changed") : problems;
  };
  {
    const PlacingTargets holding;
    try {
      for (auto& file : pending)
        if (!file->ToStandardOutput()) file->Place(inputs, calls, several);
    } catch (const FileError& e) {
      const std::string said = putBackAll();
      if (!several) throw;
      throw FileError(e, said);
    }
  }
  try {
    for (auto& file : pending)
      if (file->ToStandardOutput()) file->WriteStream();
  } catch (const FileError& e) {
    const PlacingTargets holding;
    const std::string said = putBackAll();
    if (!several) throw;
    throw FileError(e, said);
  }
  for (auto& file : pending) file->Settle();
  Written written;
  for (auto& file : pending)
    if (const int error = file->SyncFolder(calls); error != 0 && written.Unsynced.empty())
      written.Unsynced = InQuotes(file->Target().string()) +
                         ": written; the folder could not be synced: " + SystemReason(error);
  return written;
}

Written WriteFile(const fs::path& target, std::span<const uint8_t> bytes,
                  std::span<const InputFile> inputs) {
  const FileToWrite file{target, bytes};
  return WriteFiles(std::span(&file, 1), inputs);
}

void RemoveStaleTemporariesBeside(std::span<const InputFile> inputs) {
  for (const InputFile& input : inputs) RemoveStaleTemporaries(FolderOf(input.Path));
}

}  // namespace kstv
