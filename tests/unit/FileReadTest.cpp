// SPDX-License-Identifier: GPL-3.0-or-later
// The input files read with bounds: only regular files, never opened when
// they could block, never read past their limit, and every refusal naming
// the file and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "config/Errors.h"
#include "game/FileRead.h"
#include "tests/support/ScratchFolder.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;
using test::WriteText;

// The limit is 16 bytes, and true makes a longer file an error. The text is the subject of that
// message, as in "a test file may hold at most 16 bytes".
constexpr ReadLimit Refusing{16, true, "a test file"};
constexpr ReadLimit Ignoring{16, false, "a test file"};

// Turns a refusal into its message and a successful read into "". No expected text is found in "",
// so a file that is read where a refusal was due also fails the check. An exception of another
// type passes through and fails the test.
std::string FailureOf(const fs::path& file, const ReadLimit& limit) {
  try {
    ReadInputFile(file, limit);
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

TEST(FileRead, WhatIsNotAReadableRegularFileWithinItsLimitIsRefusedByName) {
  const ScratchFolder folder;
  // One byte more than Refusing allows, so the exact edge of the limit is tested.
  WriteText(folder / "long", std::string(17, 'x'));
  fs::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);  // no writer: opening it would block
  // The link names itself, so resolving it ends in the system's loop error instead of a file.
  fs::create_symlink("loop", folder / "loop");
  struct Case {
    const char* label;
    fs::path file;
    const char* says;
  };
  // The scratch folder's path is not fixed, so most expected texts start at the last part of the
  // name and take in the closing quote. The device's path is fixed and is matched whole.
  const Case cases[] = {
      {"missing", folder / "none", "none\": the file is missing"},
      {"a folder", folder / "folder", "folder\": is a folder, not a file"},
      {"a FIFO", folder / "fifo", "fifo\": is a FIFO (named pipe), not a regular file"},
      {"an endless device", "/dev/zero",
       "\"/dev/zero\": is a character device, not a regular file"},
      {"a link in a loop", folder / "loop", "loop\": cannot be read: Too many levels of symbolic"},
      {"one byte beyond", folder / "long",
       "long\": is 17 bytes long; a test file may hold at most 16 bytes"},
  };
  for (const Case& c : cases) {
    const std::string failure = FailureOf(c.file, Refusing);
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.label << ": " << failure;
  }
}

TEST(FileRead, ALongerFileIsReadOnlyUpToAnIgnoringLimitAndALinkIsTheFileItself) {
  const ScratchFolder folder;
  WriteText(folder / "file", "0123456789abcdefTAIL");
  fs::create_symlink("file", folder / "link");
  // The file holds 20 bytes and the limit is 16: Bytes stops before "TAIL", while Size still tells
  // the full 20.
  const FileRead read = ReadInputFile(folder / "link", Ignoring);
  EXPECT_EQ(std::string(read.Bytes.begin(), read.Bytes.end()), "0123456789abcdef");
  EXPECT_EQ(read.Size, 20u);
  struct stat st {};
  ASSERT_EQ(::stat((folder / "file").c_str(), &st), 0);
  // stat is asked about the file, not the link, so equality shows that reading through a link
  // gives the identity of its target.
  EXPECT_EQ(read.Identity, (FileIdentity{st.st_dev, st.st_ino}));

  // A sparse gigabyte: the limit, not the file, sets what is read.
  fs::resize_file(folder / "file", uint64_t{1} << 30);
  const FileRead big = ReadInputFile(folder / "file", {524304, false, "a game image"});
  EXPECT_EQ(big.Bytes.size(), 524304u);
  EXPECT_EQ(big.Size, uint64_t{1} << 30);
  // The same file under a refusing limit. 16777216 is 16 times 1048576, which the message adds as
  // "(16 MiB)".
  EXPECT_NE(FailureOf(folder / "file", {MaxTextFileBytes, true, "a config file"})
                .find("is 1073741824 bytes long; a config file may hold at most 16777216 bytes "
                      "(16 MiB)"),
            std::string::npos);
}

TEST(FileRead, PermissionDeniedIsSaidAsSuch) {
  const ScratchFolder folder;
  fs::create_directory(folder / "closed");
  WriteText(folder / "closed" / "kestrova.dat", "!1");
  WriteText(folder / "unreadable.dat", "!1");
  fs::permissions(folder.Path(), fs::perms::all);  // others may look inside
  // Users other than the owner cannot search this folder, so even the status of the file inside is
  // out of their reach. That gives "cannot be read".
  fs::permissions(folder / "closed", fs::perms::owner_all);
  // Here the folder can be searched and the file's status read, but nobody has read permission, so
  // it is the opening that fails, with its own wording.
  fs::permissions(folder / "unreadable.dat", fs::perms::owner_write);
  const std::string inClosed = test::WithoutPrivilege(
      [&] { return FailureOf(folder / "closed" / "kestrova.dat", Refusing); });
  EXPECT_NE(inClosed.find("kestrova.dat\": cannot be read: Permission denied"), std::string::npos)
      << inClosed;
  const std::string unreadable =
      test::WithoutPrivilege([&] { return FailureOf(folder / "unreadable.dat", Refusing); });
  EXPECT_NE(unreadable.find("unreadable.dat\": cannot be opened for reading: Permission denied"),
            std::string::npos)
      << unreadable;
}

}  // namespace
}  // namespace kstv
