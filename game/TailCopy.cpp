// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TailCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "config/Errors.h"
#include "game/Descriptor.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr size_t Chunk = 1024 * 1024;

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
  throw FileError(file.string(), problem);
}

void WriteAt(const fs::path& shown, const TailSink& sink, uint64_t at, const uint8_t* bytes,
             size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n =
        sink.To == TailSink::Kind::File
            ? ::pwrite(sink.Fd, bytes + done, size - done, static_cast<off_t>(sink.At + at + done))
            : ::write(sink.Fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(shown, "cannot be written: " + SystemReason(errno));
    done += static_cast<size_t>(n);
  }
}

// Where the next data of the source lies at or after from, and where it ends
// (both within end); a file system that cannot tell has data everywhere.
std::pair<uint64_t, uint64_t> NextData(int fd, uint64_t from, uint64_t end) {
  const off_t data = ::lseek(fd, static_cast<off_t>(from), SEEK_DATA);
  if (data < 0) return errno == ENXIO ? std::pair{end, end} : std::pair{from, end};
  const uint64_t start = std::min<uint64_t>(static_cast<uint64_t>(data), end);
  const off_t hole = ::lseek(fd, data, SEEK_HOLE);
  return {start, hole < 0 ? end : std::min<uint64_t>(static_cast<uint64_t>(hole), end)};
}

std::string Changed(const FileTail& tail) {
  return "has changed since it was read; " +
         (tail.Offset > 0 ? "its bytes past the first " + std::to_string(tail.Offset) : "it") +
         " cannot be copied";
}

class TailCopier {
 public:
  TailCopier(const FileTail& tail, const fs::path& shown, const TailSink& sink, int in)
      : tail_(tail), shown_(shown), sink_(sink), in_(in), chunk_(Chunk) {}

  // Every byte of the tail, data copied and holes skipped (or zeros).
  void Run() {
    const uint64_t end = tail_.Offset + tail_.Length;
    uint64_t at = tail_.Offset;
    while (at < end) {
      const auto [data, dataEnd] = NextData(in_, at, end);
      Zeros(at, data);
      Copy(data, dataEnd);
      at = std::max(dataEnd, data);
    }
    // The tail's last hole: the file reaches its length without a write.
    if (sink_.To == TailSink::Kind::File &&
        ::ftruncate(sink_.Fd, static_cast<off_t>(sink_.At + tail_.Length)) != 0)
      Fail(shown_, "cannot be written: " + SystemReason(errno));
  }

 private:
  void Zeros(uint64_t from, uint64_t to) {
    if (sink_.To != TailSink::Kind::Stream) return;  // a file keeps the hole
    std::fill(chunk_.begin(), chunk_.end(), 0);
    for (uint64_t at = from; at < to;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk_.size(), to - at));
      WriteAt(shown_, sink_, at - tail_.Offset, chunk_.data(), n);
      at += n;
    }
  }

  void Copy(uint64_t from, uint64_t to) {
    for (uint64_t at = from; at < to;) {
      const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk_.size(), to - at));
      const ssize_t n = ::pread(in_, chunk_.data(), want, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(tail_.Source, "cannot be read: " + SystemReason(errno));
      if (n == 0) Fail(tail_.Source, Changed(tail_));  // cut short meanwhile
      if (sink_.To != TailSink::Kind::Check)
        WriteAt(shown_, sink_, at - tail_.Offset, chunk_.data(), static_cast<size_t>(n));
      at += static_cast<uint64_t>(n);
    }
  }

  const FileTail& tail_;
  const fs::path& shown_;
  const TailSink& sink_;
  int in_;
  std::vector<uint8_t> chunk_;
};

}  // namespace

void CopyTail(const FileTail& tail, const fs::path& shown, const TailSink& sink) {
  if (tail.Length == 0) return;
  const std::string changed = Changed(tail);
  struct stat st {};
  // Looked at before it is opened: what replaced it may be a device.
  if (::stat(tail.Source.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Fail(tail.Source, changed);
  const Descriptor in(::open(tail.Source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.Fd() < 0 || ::fstat(in.Fd(), &st) != 0)
    Fail(tail.Source, "cannot be read to be copied: " + SystemReason(errno));
  if (!S_ISREG(st.st_mode) || StampOf(st) != tail.Stamp ||
      tail.Stamp.Size < tail.Offset + tail.Length)
    Fail(tail.Source, changed);
  if (sink.To == TailSink::Kind::Check) return;
  TailCopier(tail, shown, sink, in.Fd()).Run();
  // Changed in place while it was copied: what was copied may be torn.
  if (::fstat(in.Fd(), &st) != 0 || StampOf(st) != tail.Stamp) Fail(tail.Source, changed);
}

}  // namespace kstv
