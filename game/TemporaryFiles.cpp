// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

namespace kstv {

namespace {

constexpr int NameTries = 100;
constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler's table: a handler can reach nothing but a static object,
// and may only read it. A slot is Free, being Filled by its owner, or Listed
// (complete, to be removed at a signal).
enum SlotState : int { Free, Filled, Listed };
struct Slot {
  std::atomic<int> State{Free};
  int FolderFd = -1;
  char Name[64] = {};
};
constexpr size_t SlotCount = 64;  // files being written at once, over every thread
std::array<Slot, SlotCount> Table;
std::atomic<int> Placing{0};  // threads renaming targets into place now

static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

extern "C" void RemoveListedAndEnd(int signal) {
  // Another thread renaming targets finishes first (it holds the signal itself).
  const timespec millisecond{0, 1000000};
  for (int waited = 0; Placing.load() > 0 && waited < 5000; ++waited)
    ::nanosleep(&millisecond, nullptr);
  for (Slot& slot : Table)
    if (slot.State.load(std::memory_order_acquire) == Listed)
      ::unlinkat(slot.FolderFd, slot.Name, 0);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);  // delivered as the handler returns: the program ends as it would have
}

void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : HandledSignals) {
      struct sigaction now {};
      if (::sigaction(signal, nullptr, &now) != 0) continue;
      // Ignored (nohup) or someone else's: left as it is.
      if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) continue;
      struct sigaction ours {};
      ours.sa_handler = &RemoveListedAndEnd;
      sigfillset(&ours.sa_mask);
      ::sigaction(signal, &ours, nullptr);
    }
  });
}

int List(int folderFd, const std::string& name) {
  if (name.size() >= sizeof(Slot::Name)) return -1;
  for (size_t i = 0; i < Table.size(); ++i) {
    int expected = Free;
    if (!Table[i].State.compare_exchange_strong(expected, Filled)) continue;
    Table[i].FolderFd = folderFd;
    std::memcpy(Table[i].Name, name.c_str(), name.size() + 1);
    Table[i].State.store(Listed, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;  // full: the file is still removed by its owner, or later as stale
}

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : HandledSignals) sigaddset(&set, signal);
  return set;
}

// The process id in a name of the pattern ".kestrova-PID-N".
std::optional<pid_t> OwnerOf(std::string_view name) {
  if (name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix) return std::nullopt;
  name.remove_prefix(TemporaryPrefix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9)
    return std::nullopt;
  const auto digits = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return std::nullopt;
  long pid = 0;
  for (const char c : name.substr(0, dash)) pid = pid * 10 + (c - '0');
  if (pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

TemporaryFile TemporaryFile::Make(int folderFd, const std::function<int(const char*)>& make) {
  InstallHandlers();
  std::random_device seed;
  std::mt19937_64 numbers(seed());
  const std::string stem = std::string(TemporaryPrefix) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < NameTries; ++attempt) {
    std::string name = stem + std::to_string(numbers());
    // Listed before it exists: a signal between the two removes nothing of ours.
    const int slot = List(folderFd, name);
    TemporaryFile file(folderFd, std::move(name), slot);
    if (make(file.name_.c_str()) == 0) return file;
    const int error = errno;
    file.Keep();
    errno = error;
    if (error != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) Remove();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folderFd_(other.folderFd_),
      name_(std::exchange(other.name_, {})),
      slot_(std::exchange(other.slot_, -1)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    if (!name_.empty()) Remove();
    folderFd_ = other.folderFd_;
    name_ = std::exchange(other.name_, {});
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void TemporaryFile::Unlist() {
  if (slot_ >= 0) Table[static_cast<size_t>(slot_)].State.store(Free, std::memory_order_release);
  slot_ = -1;
}

void TemporaryFile::Keep() {
  Unlist();
  name_.clear();
}

bool TemporaryFile::Remove() {
  if (name_.empty()) return true;
  if (::unlinkat(folderFd_, name_.c_str(), 0) != 0 && errno != ENOENT) return false;
  Keep();
  return true;
}

PlacingTargets::PlacingTargets() {
  const sigset_t handled = HandledSet();
  ::pthread_sigmask(SIG_BLOCK, &handled, &before_);
  Placing.fetch_add(1);
}

PlacingTargets::~PlacingTargets() {
  Placing.fetch_sub(1);
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  const pid_t self = ::getpid();
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> owner = OwnerOf(entry->d_name);
    if (!owner || *owner == self) continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != user || Running(*owner)) continue;
    ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace kstv
