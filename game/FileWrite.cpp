#include "game/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/Errors.h"
#include "game/Descriptor.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr const char* StandardOutputShown = "standard output";
constexpr int TemporaryNameTries = 100;
constexpr size_t TailChunk = 64 * 1024;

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

// The tail's bytes, chunk by chunk, to out (or only checked when out is
// null); a source that no longer holds them fails, naming the source.
void CopyTail(const FileTail& tail, const fs::path& shown, int out) {
  if (tail.Length == 0) return;
  const std::string changed =
      "has changed since it was read; " +
      (tail.Offset > 0 ? "its bytes past the first " + std::to_string(tail.Offset) : "it") +
      " cannot be copied";
  struct stat st {};
  // Looked at before it is opened: what replaced it may be a device.
  if (::stat(tail.Source.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Fail(tail.Source, changed);
  const Descriptor in(::open(tail.Source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.Fd() < 0 || ::fstat(in.Fd(), &st) != 0)
    Fail(tail.Source, "cannot be read to be copied: " + SystemReason(errno));
  if (!S_ISREG(st.st_mode) || StampOf(st) != tail.Stamp ||
      tail.Stamp.Size < tail.Offset + tail.Length)
    Fail(tail.Source, changed);
  std::vector<uint8_t> chunk(TailChunk);
  uint64_t done = 0;
  while (done < tail.Length) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk.size(), tail.Length - done));
    const ssize_t n = ::pread(in.Fd(), chunk.data(), want, static_cast<off_t>(tail.Offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(tail.Source, "cannot be read: " + SystemReason(errno));
    if (n == 0) break;
    const std::span<const uint8_t> got(chunk.data(), static_cast<size_t>(n));
    if (out >= 0) WriteAll(shown, out, got);
    done += got.size();
  }
  if (done != tail.Length) Fail(tail.Source, changed);
}

// The folder's entries made durable after a rename; file systems that cannot
// sync a folder say so and are let be.
void SyncFolder(const fs::path& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::fsync(fd) != 0) error = errno;
    ::close(fd);
  }
  if (error != 0 && error != EINVAL && error != ENOTSUP)
    Fail(target, "was written, but its folder cannot be synced: " + SystemReason(error));
}

// A temporary file's name, removed with it unless it was renamed away.
class TemporaryName {
 public:
  TemporaryName() = default;
  ~TemporaryName() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  void Set(const fs::path& path) { path_ = path; }
  const fs::path& Path() const { return path_; }
  void Renamed() { path_.clear(); }

 private:
  fs::path path_;
};

// One target on its way: the bytes in a temporary file beside it, synced,
// waiting for the rename; removed again unless committed.
class PendingFile {
 public:
  PendingFile(const FileToWrite& file, std::span<const InputFile> inputs)
      : target_(file.Path), bytes_(file.Bytes), tail_(file.Tail) {
    CheckWriteTarget(target_, inputs);
    if (IsStandardOutput(target_)) {
      CopyTail(tail_, target_, -1);  // checked now; written at the commit
      return;
    }
    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0;
    const int fd = CreateTemporary();
    try {
      // An existing file keeps its permissions (best effort: a file system
      // without them still gets the bytes).
      if (replaces) (void)::fchmod(fd, old.st_mode & 07777);
      WriteAll(target_, fd, bytes_);
      CopyTail(tail_, target_, fd);
      if (::fsync(fd) != 0) Fail(target_, "cannot be written: " + SystemReason(errno));
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (::close(fd) != 0) Fail(target_, "cannot be written: " + SystemReason(errno));
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void Commit(std::span<const InputFile> inputs) {
    CheckWriteTarget(target_, inputs);  // again: the folder may have changed meanwhile
    if (IsStandardOutput(target_)) {
      WriteAll(StandardOutputShown, STDOUT_FILENO, bytes_);
      CopyTail(tail_, StandardOutputShown, STDOUT_FILENO);
      return;
    }
    if (::rename(temporary_.Path().c_str(), target_.c_str()) != 0)
      Fail(target_, "cannot be written: " + SystemReason(errno));
    temporary_.Renamed();
    SyncFolder(target_);
  }

 private:
  // A new file of a name no one else uses, in the target's folder (a rename
  // never crosses file systems), with the permissions a new file gets.
  int CreateTemporary() {
    std::random_device seed;
    std::mt19937_64 names(seed());
    const fs::path folder = FolderOf(target_);
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
      const fs::path name =
          folder / (".kestrova-" + std::to_string(::getpid()) + "-" + std::to_string(names()));
      const int fd =
          ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        temporary_.Set(name);
        return fd;
      }
      if (errno != EEXIST) Fail(target_, "cannot be written: " + SystemReason(errno));
    }
    Fail(target_, "cannot be written: no free temporary name in its folder");
  }

  fs::path target_;
  std::span<const uint8_t> bytes_;
  FileTail tail_;
  TemporaryName temporary_;  // removed also when the constructor fails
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

void WriteFiles(std::span<const FileToWrite> files, std::span<const InputFile> inputs) {
  RefuseTwice(files);
  std::vector<std::unique_ptr<PendingFile>> pending;
  for (const FileToWrite& file : files)
    pending.push_back(std::make_unique<PendingFile>(file, inputs));
  for (auto& file : pending) file->Commit(inputs);
}

void WriteFile(const fs::path& target, std::span<const uint8_t> bytes,
               std::span<const InputFile> inputs) {
  const FileToWrite file{target, bytes};
  WriteFiles(std::span(&file, 1), inputs);
}

}  // namespace kstv
