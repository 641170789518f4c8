// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery folder's parts apart from the editor: the names it reads, the
// session lock, the background writer, and the move out of an older folder.
#include <gtest/gtest.h>

#include <mutex>

#include "game/RecoveryFolder.h"
#include "game/RecoveryWriter.h"
#include "game/SessionLock.h"
#include "tests/support/ScratchFolder.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

TEST(RecoveryFolder, NamesAreReadInTheirOwnFormOnly) {
  struct Case {
    const char* name;
    // What the name must be read as; nullopt where it is to be refused.
    std::optional<RecoveryName> says;
  };
  // The short form reads as zeros in the second and third fields, and the last field tells .lock
  // from .recovery. A middle number of 0, or one with a leading zero, is refused: 042 would read
  // as 42 and be written back as another name. 99999999999 does not fit 32 bits. Kept copies and
  // .lock.new files are not names of this form either.
  const Case cases[] = {
      {"0123ABCD-4242-DEADBEEF.recovery", RecoveryName{0x0123ABCD, 4242, 0xDEADBEEF, false}},
      {"0123ABCD-4242-DEADBEEF.lock", RecoveryName{0x0123ABCD, 4242, 0xDEADBEEF, true}},
      {"0123ABCD.recovery", RecoveryName{0x0123ABCD, 0, 0, false}},
      {"0123ABCD.lock", RecoveryName{0x0123ABCD, 0, 0, true}},
      {"0123ABCD-4242-DEADBEEF-kept-1.recovery", std::nullopt},
      {"0123ABCD-kept-1.recovery", std::nullopt},
      {"0123ABCD-4242-DEADBEEF.lock.new", std::nullopt},
      {"0123abcd.recovery", std::nullopt},
      {"0123ABC.recovery", std::nullopt},
      {"0123ABCD-0-DEADBEEF.recovery", std::nullopt},
      {"0123ABCD-042-DEADBEEF.recovery", std::nullopt},
      {"0123ABCD-99999999999-DEADBEEF.recovery", std::nullopt},
      {"0123ABCD--DEADBEEF.recovery", std::nullopt},
      {"0123ABCD-4242.recovery", std::nullopt},
      {".recovery", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRecoveryName(c.name), c.says) << c.name;
    if (c.says) {
      // An accepted name must survive the way back through FileOf, so that a file found by its
      // name is the one later addressed.
      EXPECT_EQ(RecoveryFolder("f").FileOf(*c.says).filename().string(), c.name) << c.name;
    }
  }
}

TEST(SessionLock, ALockIsHeldWhileItLastsAndFreeAfter) {
  const test::ScratchFolder folder;
  const fs::path file = folder / "a.lock";
  {
    // The lock lasts as long as this object; the inner block ends it.
    const SessionLock held = SessionLock::Create(file, "1\n/x\n");
    EXPECT_EQ(LockFileText(file), "1\n/x\n");
    // The second take comes from the same process and must still be refused. Locks owned by a
    // process as a whole, such as fcntl's record locks, would let it through.
    EXPECT_EQ(SessionLock::TryTake(file).What, SessionLock::Outcome::Held);
    // No temporary file may be left beside the finished lock.
    EXPECT_FALSE(fs::exists(folder / "a.lock.new"));
  }
  SessionLock::Try taken = SessionLock::TryTake(file);
  ASSERT_EQ(taken.What, SessionLock::Outcome::Taken);
  EXPECT_EQ(SessionLock::TryTake(file).What, SessionLock::Outcome::Held);
  // The file is removed while the lock is still held, so no other session can take it in between.
  taken.Lock->RemoveFile();
  EXPECT_FALSE(fs::exists(file));
}

// The writer's outcomes, as the worker reports them.
struct Outcomes {
  // Guards Seen, which the writer's worker thread appends to.
  std::mutex Mutex;
  std::vector<std::string> Seen;
  // The function keeps a pointer to this object, so an Outcomes must outlive the writer it is
  // given to.
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& failure) {
      const std::lock_guard lock(Mutex);
      Seen.push_back(failure);
    };
  }
};

TEST(RecoveryWriter, EachJobIsTheFilesWholeStateAndAFailureIsToldOnceUntilAWriteSucceeds) {
  const test::ScratchFolder folder;
  const fs::path file = folder / "r.recovery", blocked = folder / "no" / "r.recovery";
  Outcomes outcomes;
  {
    RecoveryWriter writer(outcomes.Sink());
    // Jobs may come faster than they are written. Since each holds the whole state, only the last
    // has to reach the disk: 50 bytes of value 50, which is 0x32.
    for (uint8_t n = 1; n <= 50; ++n) writer.Put({file, std::vector<uint8_t>(n, n), {}});
    writer.Wait();
    EXPECT_EQ(test::FileText(file), std::string(50, '\x32'));  // the last one
    // The folder "no" does not exist, so this write fails and is reported; the second failure
    // below must stay silent.
    writer.Put({blocked, std::vector<uint8_t>{1}, {}});
    writer.Wait();
    writer.Put({blocked, std::vector<uint8_t>{2}, {}});
    writer.Wait();
    // A job without bytes removes the file.
    writer.Put({file, std::nullopt, {}});
    writer.Wait();
    EXPECT_FALSE(fs::exists(file));
    writer.Put({file, std::vector<uint8_t>{3}, {}});
  }  // the job waiting is written before the writer ends
  EXPECT_EQ(test::FileText(file), "\x03");
  // The writer has ended, so Seen is read without the lock. Of all the jobs only two outcomes are
  // told: the first failure, naming its path, and an empty string for the first success after it.
  ASSERT_EQ(outcomes.Seen.size(), 2u);
  EXPECT_NE(outcomes.Seen[0].find(blocked.string()), std::string::npos) << outcomes.Seen[0];
  EXPECT_EQ(outcomes.Seen[1], "");
}

TEST(RecoveryFolder, AnOlderFoldersFilesMoveInNeverOverAFileAndTheEmptyFoldersGo) {
  const test::ScratchFolder data;
  const fs::path older = data / "kestrova" / "kestrova" / "recovery";
  const fs::path folder = data / "kestrova" / "recovery";
  fs::create_directories(older);
  fs::create_directories(folder);
  test::WriteText(older / "0123ABCD.recovery", "older");
  test::WriteText(older / "0123ABCD-kept-1.recovery", "older kept");
  test::WriteText(folder / "0123ABCD-kept-1.recovery", "kept here");
  const RecoveryFolder recovery(folder);
  // One file moves. The kept copy stays behind because its name is taken, and so the older folder
  // stays too.
  recovery.Adopt(older);
  EXPECT_EQ(test::FileText(folder / "0123ABCD.recovery"), "older");
  EXPECT_EQ(test::FileText(folder / "0123ABCD-kept-1.recovery"), "kept here");
  EXPECT_EQ(test::FileText(older / "0123ABCD-kept-1.recovery"), "older kept");

  // With the name free again, a second call finishes the move and can then remove the emptied
  // folder and its parent.
  fs::remove(folder / "0123ABCD-kept-1.recovery");
  recovery.Adopt(older);
  EXPECT_EQ(test::FileText(folder / "0123ABCD-kept-1.recovery"), "older kept");
  EXPECT_FALSE(fs::exists(older.parent_path()));
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace kstv
