// SPDX-License-Identifier: GPL-3.0-or-later
// Re-applying edits onto an image another program changed: which bytes
// conflict, what each choice keeps, one undo step; and the record that tells
// a file as the editor left it from one changed in place or renamed over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "game/DiskRecord.h"
#include "game/Rebase.h"
#include "tests/support/ScratchFolder.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// Each case is one byte offset of three short images, so a single RebaseEdits call compares all of
// them and a case's place in the table is its offset.
TEST(Rebase, AnEditIsAConflictOnlyWhereTheDiskChangedItsByteToAnotherValue) {
  struct Case {
    const char* label;
    uint8_t opened, edited, onDisk;
    // What the result must list at this offset. A conflict is also an edit, but an edit that the
    // disk already agrees with is no conflict.
    bool edit, conflict;
  };
  const Case cases[] = {
      {"untouched by both", 1, 1, 1, false, false},
      {"edited only", 1, 2, 1, true, false},
      {"changed on disk only", 1, 1, 3, false, false},
      {"both, to other values", 1, 2, 3, true, true},
      {"both, alike", 1, 2, 2, true, false},
  };
  std::vector<uint8_t> opened, edited, onDisk;
  for (const Case& c : cases) {
    opened.push_back(c.opened);
    edited.push_back(c.edited);
    onDisk.push_back(c.onDisk);
  }
  const Rebase rebase = RebaseEdits(opened, edited, onDisk);
  // Cursors into the two result lists, moved on when the entry they point at matches the current
  // offset. This works because the lists are expected in ascending order: here Edits at offsets 1,
  // 3 and 4, Conflicts at 3.
  size_t edit = 0, conflict = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto offset = static_cast<FileOffset>(i);
    const bool isEdit = edit < rebase.Edits.size() && rebase.Edits[edit].Offset == offset;
    EXPECT_EQ(isEdit, c.edit) << c.label;
    if (isEdit) {
      EXPECT_EQ(rebase.Edits[edit++].Value, c.edited) << c.label;
    }
    const bool isConflict =
        conflict < rebase.Conflicts.size() && rebase.Conflicts[conflict].Offset == offset;
    EXPECT_EQ(isConflict, c.conflict) << c.label;
    if (isConflict) {
      // After the offset come the opened value, the one on disk and the edited one: 1, 3, 2.
      EXPECT_EQ(rebase.Conflicts[conflict++], (RebaseConflict{offset, 1, 3, 2})) << c.label;
    }
  }
  // A cursor short of the end means an entry too many, or one out of order that the walk could not
  // match.
  EXPECT_EQ(edit, rebase.Edits.size());
  EXPECT_EQ(conflict, rebase.Conflicts.size());
  // The images must be of one length; 2 bytes against 5 is refused.
  EXPECT_THROW(RebaseEdits(opened, edited, std::vector<uint8_t>(2)), std::invalid_argument);
}

TEST(Rebase, EachChoiceKeepsItsSideAtTheConflictsAndEveryOtherEditIsOneUndoStep) {
  std::vector<uint8_t> opened(GameImage::Size, 0);
  std::vector<uint8_t> edited = opened, onDisk = opened;
  edited[0x10] = 0xA1;  // yours only
  edited[0x20] = 0xA2;  // both: a conflict
  onDisk[0x20] = 0xD2;
  onDisk[0x30] = 0xD3;  // the disk's only
  // The last byte of the image, so a compare that stops early is caught.
  edited[GameImage::Size - 1] = 0xAF;
  const Rebase rebase = RebaseEdits(opened, edited, onDisk);
  ASSERT_EQ(rebase.Conflicts.size(), 1u);

  for (const ConflictChoice keep : {ConflictChoice::Yours, ConflictChoice::Disk}) {
    // The image starts from the disk's bytes, so the disk's own change at 0x30 survives without
    // being listed as an edit.
    GameImage image(onDisk);
    // The choice matters only at 0x20; the edits at 0x10 and at the last byte are applied under
    // both.
    ReapplyEdits(image, ReappliedBytes(rebase, keep));
    const std::span<const uint8_t> now = image.Bytes();
    EXPECT_EQ(now[0x10], 0xA1);
    EXPECT_EQ(now[0x20], keep == ConflictChoice::Yours ? 0xA2 : 0xD2);
    EXPECT_EQ(now[0x30], 0xD3);
    EXPECT_EQ(now[GameImage::Size - 1], 0xAF);
    ASSERT_NE(image.History().UndoStep(), nullptr);
    EXPECT_EQ(image.History().UndoStep()->Name, "Re-apply Edits");
    // One undo must bring back the disk's bytes whole, and the empty history after it shows that
    // the edits made no second step.
    image.Undo();
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), image.Bytes().begin()));
    EXPECT_EQ(image.History().UndoStep(), nullptr);
  }
}

TEST(DiskRecord, TellsAFileAsLeftFromOneChangedInPlaceOrRenamedOverOrGone) {
  const test::ScratchFolder folder;
  const fs::path file = folder / "image.nes", other = folder / "other.nes";
  const std::vector<uint8_t> bytes(1000, 7);
  test::WriteBytes(file, bytes);
  const std::optional<DiskRecord> left = RecordOnDisk(file);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Stamp.Size, 1000u);
  // Two readings of an untouched file must compare equal, or it would look changed by another
  // program.
  EXPECT_EQ(RecordOnDisk(file), left);

  // One byte changed in place, its length and time put back: only the CRC sees it.
  std::vector<uint8_t> changed = bytes;
  changed[500] = 8;
  // The times are taken before the write, which moves the modification time.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  {
    // "r+b" writes into the existing file; "wb" would cut it to nothing first.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 500, SEEK_SET);
    std::fputc(8, f);
    std::fclose(f);
  }
  // utimensat takes the access time first, then the modification time, both to the nanosecond. The
  // inode's change time cannot be put back this way, so the Stamp must not depend on it.
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const std::optional<DiskRecord> inPlace = RecordOnDisk(file);
  ASSERT_TRUE(inPlace);
  EXPECT_EQ(inPlace->Stamp, left->Stamp);
  EXPECT_NE(inPlace->Crc, left->Crc);

  // The same bytes renamed over it: another file.
  test::WriteBytes(other, changed);
  // Both files exist until the rename, so they cannot share an inode, and the new file brings its
  // own identity to the old name.
  fs::rename(other, file);
  const std::optional<DiskRecord> renamed = RecordOnDisk(file);
  ASSERT_TRUE(renamed);
  EXPECT_NE(renamed->Stamp.Identity, left->Stamp.Identity);
  // The contents equal those of the file changed in place, so the CRC agrees and the identity
  // alone tells the two apart.
  EXPECT_EQ(renamed->Crc, inPlace->Crc);

  fs::remove(file);
  EXPECT_FALSE(RecordOnDisk(file));
  EXPECT_FALSE(RecordOnDisk(folder.Path()));  // a folder is no file the editor wrote
}

}  // namespace
}  // namespace kstv
