// SPDX-License-Identifier: GPL-3.0-or-later
// The write rule: no write lands on an input file through any spelling or
// link, none replaces what is not a regular file, a failure names the system's
// reason, and nothing is left half written or behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "config/Errors.h"
#include "game/FileRead.h"
#include "game/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::ScratchFolder;
using test::TemporaryFiles;
using test::WriteText;

// The newline and the final zero byte show that bytes are written by count: a write that stopped
// at a zero would lose the fifth.
const std::array<uint8_t, 5> NewBytes{'n', 'e', 'w', '\n', 0};
std::string NewText() { return std::string(NewBytes.begin(), NewBytes.end()); }

// A folder with three input files read as the program reads them.
struct InputFolder {
  ScratchFolder folder;
  // Role is the file's name here, so a refusal can be matched by name and the expected text
  // rebuilt from it.
  std::vector<InputFile> inputs;
  // Each file holds "input " and its own name, so a file overwritten by another one shows too. The
  // identities come from real reads, since those are what a target is compared with.
  InputFolder() {
    for (const char* name : {"velbrand.nes", "dravin31.pal", "kestrova.dat"}) {
      WriteText(folder / name, std::string("input ") + name);
      inputs.push_back(
          {ReadInputFile(folder / name, {100, true, "a file"}).Identity, name, folder / name});
    }
  }
  // Call this after the writes under test. It checks the three texts and also that no temporary
  // file stayed in the folder.
  void ExpectInputsUnchanged() const {
    for (const InputFile& input : inputs)
      EXPECT_EQ(FileText(input.Path), "input " + input.Role) << input.Path;
    EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
  }
};

// Runs one write and returns the message of its FileError, or "" if it went through. Because ""
// holds none of the expected texts, a write that should have been refused fails the check that
// follows.
std::string FailureOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

TEST(FileWrite, InputsAndWhatIsNotARegularFileAreRefusedThroughAnySpelling) {
  InputFolder f;
  const fs::path& d = f.folder.Path();
  fs::create_directory(d / "sub");
  fs::create_symlink("velbrand.nes", d / "sym.nes");
  // A link to a link, so following one step is not enough to reach the input.
  fs::create_symlink("sym.nes", d / "sym2.nes");
  // A hard link is a second name for the same inode. No path can be resolved back to kestrova.dat,
  // so only comparing identities finds it.
  fs::create_hard_link(d / "kestrova.dat", d / "hard.dat");
  ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", d / "null");
  struct Case {
    fs::path target;
    const char* says;
  };
  // When the target is spelled unlike the input, the message goes on with an opening bracket and a
  // quoted path. Spelled the same, it goes straight on to "write to a new file".
  const Case cases[] = {
      {d / "velbrand.nes", "velbrand.nes\": is the velbrand.nes file itself; write to a new file"},
      {d / "sub" / ".." / "./dravin31.pal", "is the dravin31.pal file itself (\""},
      {d / "sym2.nes", "sym2.nes\": is the velbrand.nes file itself (\""},
      {d / "hard.dat", "hard.dat\": is the kestrova.dat file itself (\""},
      {d / "fifo", "fifo\": is a FIFO (named pipe), not a regular file; nothing was written"},
      {d / "null", "null\": is a character device, not a regular file"},
      {"/dev/null", "\"/dev/null\": is a character device, not a regular file"},
      {d / "sub", "sub\": is a folder, not a regular file"},
      {d / "sub" / "", "names a folder, not a file"},
      {d / "none" / "out", "out\": cannot be written: No such file or directory"},
  };
  // All cases share one folder and none may write, so a single check of the inputs after the loop
  // covers them all.
  for (const Case& c : cases) {
    const std::string failure = FailureOf([&] { WriteFile(c.target, NewBytes, f.inputs); });
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.target << ": " << failure;
  }
  f.ExpectInputsUnchanged();
  // The refused targets must also keep their kind: a rename over them would have left regular
  // files here.
  EXPECT_TRUE(fs::is_fifo(d / "fifo"));
  EXPECT_TRUE(fs::is_symlink(d / "null"));
}

TEST(FileWrite, ANewFileOrAnOldOneIsWrittenWholeAndALinkIsReplacedNotFollowed) {
  InputFolder f;
  const fs::path& d = f.folder.Path();
  WriteText(d / "old", "old bytes");
  // The new content arrives as another file renamed over the old name, so the old mode has to be
  // carried over to it. It is checked below.
  fs::permissions(d / "old", fs::perms::owner_read | fs::perms::owner_write);
  WriteText(d / "other", "other");
  fs::create_symlink("other", d / "link");
  // The link leads to a file that does not exist. The write has to replace the link itself, not
  // create "nowhere" through it.
  fs::create_symlink("nowhere", d / "dangling");
  for (const char* name : {"new", "old", "link", "dangling"})
    WriteFile(d / name, NewBytes, f.inputs);
  for (const char* name : {"new", "old", "link", "dangling"}) {
    EXPECT_EQ(FileText(d / name), NewText()) << name;
    // symlink_status does not follow links. Without it, a link that was written through would
    // pass, because its text reads the same.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / name))) << name;
  }
  EXPECT_EQ(fs::status(d / "old").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileText(d / "other"), "other");  // the file the link led to
  f.ExpectInputsUnchanged();
}

TEST(FileWrite, ARefusalOfOneFileWritesNoneAndOneTargetIsWrittenOnlyOnce) {
  InputFolder f;
  const fs::path& d = f.folder.Path();
  // The input comes second on purpose: if each file were checked just before its own write,
  // "first" would already be there when the refusal came.
  const std::array<FileToWrite, 2> refused{
      {{d / "first", NewBytes}, {d / "velbrand.nes", NewBytes}}};
  EXPECT_NE(FailureOf([&] { WriteFiles(refused, f.inputs); }).find("is the velbrand.nes file"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(d / "first"));
  // "out" does not exist yet, so it has no identity to compare. The two spellings must be
  // recognised as one target from folder and name.
  const std::array<FileToWrite, 2> twice{{{d / "out", NewBytes}, {d / "." / "out", NewBytes}}};
  EXPECT_NE(FailureOf([&] { WriteFiles(twice, f.inputs); }).find("is written twice in one run"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(d / "out"));
  f.ExpectInputsUnchanged();
}

TEST(FileWrite, AFullDiskIsNamedAndTheOldFileStaysWithNothingLeftBehind) {
  const ScratchFolder folder;
  test::FullDisk disk(folder.Path());
  // Written before Fill, while there is still room for it.
  WriteText(folder / "out", "old");
  disk.Fill();
  const std::vector<uint8_t> big(100000, 'b');
  const std::string failure = FailureOf([&] { WriteFile(folder / "out", big, {}); });
  // The helper supplies the reason, so the test does not fix which error a full disk gives.
  EXPECT_NE(failure.find("out\": cannot be written: " + disk.Reason()), std::string::npos)
      << failure;
  EXPECT_EQ(FileText(folder / "out"), "old");
  EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
}

TEST(FileWrite, ATailIsCopiedFromItsSourceOnlyWhileTheSourceIsAsItWasRead) {
  const ScratchFolder folder;
  WriteText(folder / "source", "headTAIL");
  FileRead read = ReadInputFile(folder / "source", {100, true, "a file"});
  // The tail starts at offset 4 and is 4 bytes long, which is "TAIL". It follows the 5 new bytes,
  // so out becomes 9 bytes. The stamp ties the copy to the source as it was read.
  const FileTail tail{folder / "source", 4, 4, read.Stamp()};
  WriteFiles(std::array<FileToWrite, 1>{{{folder / "out", NewBytes, tail}}}, {});
  EXPECT_EQ(FileText(folder / "out"), NewText() + "TAIL");

  struct Case {
    const char* label;
    void (*change)(const fs::path& source);
  };
  // "longer" grows the same file from 8 to 9 bytes. "replaced" puts the same 8 bytes under the
  // name as a different file, so comparing size or text would miss it. "gone" leaves nothing to
  // open.
  const Case cases[] = {
      {"longer", [](const fs::path& f) { WriteText(f, "headTAIL+"); }},
      {"replaced",
       [](const fs::path& f) {
         WriteText(f.string() + ".new", "headTAIL");
         fs::rename(f.string() + ".new", f);
       }},
      {"gone", [](const fs::path& f) { fs::remove(f); }},
  };
  for (const Case& c : cases) {
    // Each round needs a fresh source and a fresh stamp, because the round before changed or
    // removed the file.
    WriteText(folder / "source", "headTAIL");
    read = ReadInputFile(folder / "source", {100, true, "a file"});
    c.change(folder / "source");
    const FileTail stale{folder / "source", 4, 4, read.Stamp()};
    const std::string failure = FailureOf([&] {
      WriteFiles(std::array<FileToWrite, 1>{{{folder / "out", NewBytes, stale}}}, {});
    });
    // The three reasons differ, so only the name of the source is required in the message.
    EXPECT_NE(failure.find("source\": "), std::string::npos) << c.label << ": " << failure;
    // The text is still that of the successful write above, so a stale source leaves the old
    // target whole.
    EXPECT_EQ(FileText(folder / "out"), NewText() + "TAIL") << c.label;
  }
  EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
}

// The calls of a write with the nth rename failing with EIO.
PlacingCalls FailingRename(int nth) {
  PlacingCalls calls;
  // The count lives inside the lambda, which is why it is mutable, and starts anew with each
  // FailingRename. Only call nth fails. Later calls go through to the system, so renames made to
  // undo the run can succeed.
  calls.Rename = [nth, count = 0](int from, const char* a, int to, const char* b) mutable {
    if (++count == nth) {
      // The reason in the message is taken from errno, so it must be set before returning -1.
      errno = EIO;
      return -1;
    }
    return ::renameat(from, a, to, b);
  };
  return calls;
}

TEST(FileWrite, ARunOfSeveralFilesReplacesEveryTargetOrNone) {
  struct Case {
    const char* label;
    std::vector<const char*> before;  // the targets that exist, with their old text
  };
  const Case cases[] = {
      {"both exist", {"first", "second"}},
      {"the first is new", {"second"}},
      {"the second is new", {"first"}},
      {"both are new", {}},
  };
  for (const Case& c : cases) {
    const ScratchFolder folder;
    for (const char* name : c.before) WriteText(folder / name, std::string("old ") + name);
    fs::create_symlink("elsewhere", folder / "link");  // a link kept aside is put back as a link
    // Order matters: "second" comes last, so when its rename fails, "first" and the link have
    // already been replaced and must be undone.
    const std::array<FileToWrite, 3> files{
        {{folder / "first", NewBytes}, {folder / "link", NewBytes}, {folder / "second", NewBytes}}};
    const std::string failure = FailureOf([&] { WriteFiles(files, {}, FailingRename(3)); });
    EXPECT_NE(failure.find("second\": cannot be written: Input/output error; no file of the run "
                           "was changed"),
              std::string::npos)
        << c.label << ": " << failure;
    for (const char* name : {"first", "second"}) {
      const bool existed = std::find_if(c.before.begin(), c.before.end(), [&](const char* b) {
                             return std::string(b) == name;
                           }) != c.before.end();
      // A target that was new must be gone again, not left behind empty. The text check after it
      // expects "" for a file that is missing.
      EXPECT_EQ(fs::exists(folder / name), existed) << c.label << ": " << name;
      EXPECT_EQ(FileText(folder / name), existed ? std::string("old ") + name : "") << c.label;
    }
    // read_symlink throws if the name is no longer a link, so this checks the kind as well as
    // where it leads.
    EXPECT_EQ(fs::read_symlink(folder / "link"), "elsewhere") << c.label;
    EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{}) << c.label;

    WriteFiles(files, {});  // the same without the failure: every target new
    for (const char* name : {"first", "link", "second"})
      EXPECT_EQ(FileText(folder / name), NewText()) << c.label << ": " << name;
    EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{}) << c.label;
  }
}

TEST(FileWrite, AFolderThatCannotBeSyncedAfterTheRenamesIsANoteAndTheFilesAreWritten) {
  const ScratchFolder folder;
  WriteText(folder / "out", "old");
  PlacingCalls calls;
  // Fails after the targets are in place. The new files already stand under their names, so
  // WriteFiles returns normally and reports the error in Unsynced instead of throwing.
  calls.SyncFolder = [](int) {
    errno = EIO;
    return -1;
  };
  const std::array<FileToWrite, 2> files{{{folder / "out", NewBytes}, {folder / "new", NewBytes}}};
  const Written written = WriteFiles(files, {}, calls);
  EXPECT_NE(written.Unsynced.find("out\": written; the folder could not be synced: Input/output "
                                  "error"),
            std::string::npos)
      << written.Unsynced;
  EXPECT_EQ(FileText(folder / "out"), NewText());
  EXPECT_EQ(FileText(folder / "new"), NewText());
  EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
  // With the default calls the folder syncs, and an empty Unsynced means there is nothing to
  // report.
  EXPECT_EQ(WriteFiles(files, {}).Unsynced, "");
}

TEST(FileWrite, ATailKeepsItsHolesAndItsBytes) {
  const ScratchFolder folder;
  // 64 MiB. The source holds 8 bytes at 0, 6 bytes at 64 MiB and ends at 192 MiB, with holes
  // between and after.
  constexpr off_t Hole = 64 * 1024 * 1024;
  {
    const int fd = ::open((folder / "source").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "headDATA", 8, 0), 8);
    ASSERT_EQ(::pwrite(fd, "MIDDLE", 6, Hole), 6);
    ASSERT_EQ(::ftruncate(fd, 3 * Hole), 0);  // ends in a hole
    ::close(fd);
  }
  // Just 16 bytes are read, yet the stamp still vouches for the source when the whole tail is
  // copied.
  const FileRead read = ReadInputFile(folder / "source", {16, false, "a file"});
  // Everything after "head": 201326592 - 4 = 201326588 bytes. With the 5 new bytes, out is
  // 201326593 bytes long.
  const uint64_t length = 3 * Hole - 4;
  WriteFiles(
      std::array<FileToWrite, 1>{
          {{folder / "out", NewBytes, {folder / "source", 4, length, read.Stamp()}}}},
      {});
  struct stat st {};
  ASSERT_EQ(::stat((folder / "out").c_str(), &st), 0);
  EXPECT_EQ(static_cast<uint64_t>(st.st_size), NewBytes.size() + length);
  // st_blocks counts units of 512 bytes that are really allocated. Zeros written out in full would
  // take about 192 MiB. This needs a file system that supports holes.
  EXPECT_LT(st.st_blocks * 512, 1024 * 1024);  // the holes are holes
  const int fd = ::open((folder / "out").c_str(), O_RDONLY);
  char got[8] = {};
  EXPECT_EQ(::pread(fd, got, 4, NewBytes.size()), 4);
  EXPECT_EQ(std::string(got, 4), "DATA");
  // Source offset p lands at 5 + p - 4 = p + 1, so "MIDDLE" begins at Hole + 1. Reading 8 bytes
  // from Hole takes in one zero on either side, which catches a shift by one.
  EXPECT_EQ(::pread(fd, got, 8, NewBytes.size() + Hole - 4 - 1), 8);
  EXPECT_EQ(std::string(got, 8), std::string(1, '\0') + "MIDDLE" + std::string(1, '\0'));
  ::close(fd);
}

// What each sync saw: the file the descriptor names, and the target's text then.
struct SyncSeen {
  fs::path Synced;
  std::string Target;
  bool operator==(const SyncSeen&) const = default;
};

TEST(FileWrite, TheNewFileIsSyncedBeforeItsRenameAndItsFolderAfterAndAFailedSyncWritesNothing) {
  const ScratchFolder folder;
  WriteText(folder / "out", "old");
  std::vector<SyncSeen> seen;
  PlacingCalls calls;
  // Both hooks record into the same list, so its order is the order in which file and folder were
  // synced.
  calls.SyncFile = calls.SyncFolder = [&](int fd) {
    // On Linux this link gives the path behind a descriptor. The target is read during the call,
    // which shows whether the rename has already happened.
    seen.push_back(
        {fs::read_symlink("/proc/self/fd/" + std::to_string(fd)), FileText(folder / "out")});
    return 0;
  };
  const FileToWrite file{folder / "out", NewBytes};
  WriteFiles(std::span(&file, 1), {}, calls);
  // The links under /proc give resolved paths, so the folder's path must be resolved before the
  // two are compared.
  const fs::path where = fs::canonical(folder.Path());
  // One sync of the file and one of the folder. It is an ASSERT because the lines below index both
  // entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Synced.parent_path(), where);
  EXPECT_NE(seen[0].Synced.filename(), "out");  // a temporary beside it
  EXPECT_EQ(seen[0].Target, "old");
  EXPECT_EQ(seen[1], (SyncSeen{where, NewText()}));
  EXPECT_EQ(FileText(folder / "out"), NewText());

  // The file's sync fails: named, the old file as it was, nothing left behind.
  calls.SyncFile = [](int) {
    errno = EIO;
    return -1;
  };
  // A text unlike the present one, so a replacement made in spite of the failed sync would be
  // seen.
  const std::array<uint8_t, 1> other{'x'};
  const FileToWrite again{folder / "out", other};
  const std::string failure = FailureOf([&] { WriteFiles(std::span(&again, 1), {}, calls); });
  EXPECT_NE(failure.find("out\": cannot be written: Input/output error"), std::string::npos)
      << failure;
  EXPECT_EQ(FileText(folder / "out"), NewText());
  EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kstv
