// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "config/Errors.h"
#include "game/Descriptor.h"

namespace kstv {

namespace {

constexpr size_t FirstChunk = 64 * 1024;  // a file that grows while read grows from here

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
  throw FileError(file.string(), problem);
}

// Called on the result of stat and again on that of fstat, so both the path and the opened file
// must pass.
void RequireRegular(const std::filesystem::path& file, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) Fail(file, "is a folder, not a file");
  if (!S_ISREG(st.st_mode))
    Fail(file, "is " + std::string(KindOfFile(st.st_mode)) + ", not a regular file");
}

// Up to cap bytes from fd; expected is the file's length as stat gave it.
std::vector<uint8_t> ReadUpTo(const std::filesystem::path& file, int fd, uint64_t cap,
                              uint64_t expected) {
  // Sized by the smaller of the two, so a huge file never costs more memory than cap.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(cap, expected)));
  size_t got = 0;
  for (;;) {
    // A full buffer does not prove the end of the file; only a read that returns 0 does. A
    // 100-byte file under a larger cap thus fills its buffer, grows it and reads once more.
    if (got == bytes.size()) {
      if (got >= cap) break;
      // Longer than stat said (it grows): read on, still within cap.
      bytes.resize(static_cast<size_t>(std::min<uint64_t>(cap, std::max(FirstChunk, 2 * got))));
    }
    // The buffer has room at this point, so the count is never 0 and a result of 0 can only mean
    // the end of the file. Short reads just go round the loop again.
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(file, "cannot be read: " + SystemReason(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // Drops the part of the buffer that was grown or reserved but never filled.
  bytes.resize(got);
  return bytes;
}

}  // namespace

void FailTooLong(const std::filesystem::path& file, uint64_t size, const ReadLimit& limit) {
  constexpr uint64_t MiB = 1024 * 1024;
  std::string most = std::to_string(limit.Bytes) + " bytes";
  // The MiB figure is added only when it is exact: 16777216 bytes gains "(16 MiB)", 1000000 bytes
  // gains nothing.
  if (limit.Bytes % MiB == 0) most += " (" + std::to_string(limit.Bytes / MiB) + " MiB)";
  Fail(file, "is " + std::to_string(size) + " bytes long; " + std::string(limit.What) +
                 " may hold at most " + most);
}

OpenedInput OpenInputFile(const std::filesystem::path& file, const ReadLimit& limit) {
  // stat first: a device is never opened, not even without blocking.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) Fail(file, "the file is missing");
    Fail(file, "cannot be read: " + SystemReason(errno));
  }
  RequireRegular(file, st);
  // O_NONBLOCK keeps the open from waiting if a FIFO has taken the path since stat, O_NOCTTY keeps
  // a terminal from becoming the controlling one, and O_CLOEXEC closes the descriptor in programs
  // started by exec.
  OpenedInput opened{Descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
                     {}};
  if (opened.In.Fd() < 0) Fail(file, "cannot be opened for reading: " + SystemReason(errno));
  // Replaced between the two looks (by a FIFO, say): what is open counts.
  if (::fstat(opened.In.Fd(), &st) != 0) Fail(file, "cannot be read: " + SystemReason(errno));
  RequireRegular(file, st);
  // st now holds what fstat saw, so the stamp describes the file that is open, not whatever the
  // path named earlier.
  opened.Stamp = StampOf(st);
  if (limit.RefuseLonger && opened.Stamp.Size > limit.Bytes)
    FailTooLong(file, opened.Stamp.Size, limit);
  return opened;
}

FileRead ReadInputFile(const std::filesystem::path& file, const ReadLimit& limit) {
  const OpenedInput in = OpenInputFile(file, limit);
  FileRead read;
  read.Identity = in.Stamp.Identity;
  read.Size = in.Stamp.Size;
  read.ModifiedNs = in.Stamp.ModifiedNs;
  // One byte more than a refusing limit: a file that grew past it is seen.
  const uint64_t cap = limit.RefuseLonger ? limit.Bytes + 1 : limit.Bytes;
  read.Bytes = ReadUpTo(file, in.In.Fd(), cap, read.Size);
  // A file that grew reports at least the bytes read; one cut short or read only in part keeps the
  // length fstat gave.
  read.Size = std::max<uint64_t>(read.Size, read.Bytes.size());
  // With a limit of 100, a file that grew from 90 to 150 bytes is read up to 101 and refused,
  // reported as 101 bytes long.
  if (limit.RefuseLonger && read.Bytes.size() > limit.Bytes) FailTooLong(file, read.Size, limit);
  return read;
}

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string_view KindOfFile(unsigned mode) {
  struct Kind {
    unsigned Type;
    std::string_view Name;
  };
  static constexpr std::array<Kind, 7> Kinds{{{S_IFREG, "a regular file"},
                                              {S_IFDIR, "a folder"},
                                              {S_IFIFO, "a FIFO (named pipe)"},
                                              {S_IFCHR, "a character device"},
                                              {S_IFBLK, "a block device"},
                                              {S_IFSOCK, "a socket"},
                                              {S_IFLNK, "a symbolic link"}}};
  // The masked type is compared as a whole, since the type codes are not single bits and may share
  // some. The names are literals, so the returned view stays valid.
  for (const Kind& k : Kinds)
    if ((mode & S_IFMT) == k.Type) return k.Name;
  return "a special file";
}

FileStamp StampOf(const struct stat& st) {
  // Seconds are widened before the multiplication so that it is done in 64 bits: 2 s and 5 ns give
  // 2000000005.
  return {static_cast<uint64_t>(st.st_size),
          {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)},
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace kstv
