// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt-free helpers for tests of what the program reads and writes: a folder of
// its own, a folder whose disk is full, and a step run without root's right to
// read everything.
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FileSizeLimit.h"

namespace kstv::test {

// A new empty folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "kstv-test-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file's bytes; none for what is not a regular file.
inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return {};
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The names in folder that a write left behind under a temporary name.
inline std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".kestrova-", 0) == 0)
      left.push_back(entry.path().filename().string());
  return left;
}

// A disk with no room left. Where the machine allows it (root) folder becomes
// a small tmpfs: Fill() then takes its last free byte, and a write fails with
// ENOSPC as on a real full disk. Elsewhere Fill() limits the size of every file
// this process and its children write, and a write fails with EFBIG.
class FullDisk {
 public:
  explicit FullDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~FullDisk() {
    limit_.reset();
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void Fill() {
    if (!mounted_) {
      limit_ = std::make_unique<FileSizeLimit>(256);
      return;
    }
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  // The system's reason a write in the full folder gives.
  std::string Reason() const { return mounted_ ? "No space left on device" : "File too large"; }
  // The files a test may see in the folder besides its own.
  std::vector<std::string> OwnFiles() const {
    return mounted_ ? std::vector<std::string>{"filler"} : std::vector<std::string>{};
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::unique_ptr<FileSizeLimit> limit_;
};

// folder made read-only for this process: a read-only bind mount of itself
// where the machine allows it (root may write into any folder otherwise),
// else its write permission taken away. Writable again when it ends.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    mounted_ = ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                            nullptr) != 0) {
      ::umount2(folder_.c_str(), MNT_DETACH);
      mounted_ = false;
    }
    if (!mounted_)
      std::filesystem::permissions(folder_,
                                   std::filesystem::perms::owner_write |
                                       std::filesystem::perms::group_write |
                                       std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
  }
  ~ReadOnlyFolder() {
    if (mounted_)
      ::umount2(folder_.c_str(), MNT_DETACH);
    else
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // The system's reason a write into it gives.
  std::string Reason() const { return mounted_ ? "Read-only file system" : "Permission denied"; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// Runs step in a child process without root's right to read and write every
// file (as user nobody when this is root), and returns what step returned.
inline std::string WithoutPrivilege(const std::function<std::string()>& step) {
  if (::geteuid() != 0) return step();
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string said =
        ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0
            ? step()
            : "no change of user";
    (void)!::write(pipe[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return said;
}

}  // namespace kstv::test
