// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file's form: what is written is read back, and anything else
// (empty, cut anywhere, damaged, longer, of another form, offsets outside
// the image or out of order) is a FileError naming the file and the fault.
#include <gtest/gtest.h>

#include "config/Errors.h"
#include "game/Recovery.h"

namespace kstv {
namespace {

// A record at the edges of what is accepted: the first and last offsets of the image, in ascending
// order, and an image length above GameImage::Size.
const RecoveryRecord Good{"/home/u/hack/velbrand.nes",
                          600000,
                          0xDEADBEEF,
                          {{0, 1}, {0x10, 0xAA}, {GameImage::Size - 1, 0x55}}};

// Gives the message of the FileError, or an empty string if the bytes are accepted. An exception
// of another type escapes and fails the test.
std::string FailureOf(const std::vector<uint8_t>& bytes) {
  try {
    ParseRecoveryFile(bytes, "r.recovery");
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

TEST(Recovery, WhatIsWrittenIsReadBackAndEveryCutIsCutShort) {
  const std::vector<uint8_t> bytes = RecoveryFileBytes(Good);
  EXPECT_EQ(ParseRecoveryFile(bytes, "r.recovery"), Good);
  // Starts at 1, since an empty file has a message of its own, tested below.
  for (size_t n = 1; n < bytes.size(); ++n) {
    const std::string failure = FailureOf({bytes.begin(), bytes.begin() + n});
    // rfind from position 0 matches at the start only: the message must open with the quoted file
    // name.
    EXPECT_EQ(failure.rfind("\"r.recovery\": ", 0), 0u) << n << ": " << failure;
    // A cut within the leading bytes may leave too little to recognise the form, so either message
    // will do.
    EXPECT_TRUE(failure.find("is cut short") != std::string::npos ||
                failure.find("is not a recovery file") != std::string::npos)
        << n << ": " << failure;
  }
}

TEST(Recovery, AFileOfAnyOtherFormIsRefusedByName) {
  const std::vector<uint8_t> good = RecoveryFileBytes(Good);
  std::vector<uint8_t> tooMany = good;  // the count of changed bytes, past the header
  // The count lies behind the path, so its place depends on the path's length: 16 + 4 + 25 + 12 =
  // 57 here. Four bytes of 0xFF make it 4294967295. The checksum is not renewed, so the count has
  // to be refused before the checksum is compared.
  std::fill_n(tooMany.begin() + 16 + 4 + static_cast<std::ptrdiff_t>(Good.ImagePath.size()) + 12, 4,
              0xFF);
  // Changes the finished bytes and leaves the checksum as it was.
  auto spoiled = [&](void (*spoil)(std::vector<uint8_t>&)) {
    std::vector<uint8_t> bytes = good;
    spoil(bytes);
    return bytes;
  };
  // Changes the record before it is written, so the checksum fits and the reader's check of the
  // contents must refuse it. RecoveryFileBytes therefore has to write such records without
  // complaint.
  auto record = [](void (*change)(RecoveryRecord&)) {
    RecoveryRecord r = Good;
    change(r);
    return RecoveryFileBytes(r);
  };
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  // Swapping the first two entries puts offset 16 before 0, and setting the second to 0 gives 0
  // twice: offsets must rise strictly. The largest valid offset is 524303, one below
  // GameImage::Size. Flipping a bit of byte 40 leaves the lengths and the count readable, so the
  // checksum is what catches it.
  const Case cases[] = {
      {"empty", {}, "is empty"},
      {"another form", std::vector<uint8_t>(good.size(), 'x'), "is not a recovery file of"},
      {"a byte changed", spoiled([](std::vector<uint8_t>& b) { b[40] ^= 1; }),
       "is damaged: its checksum does not match"},
      {"a byte more", spoiled([](std::vector<uint8_t>& b) { b.push_back(0); }),
       "has 1 byte past its end"},
      {"no path", record([](RecoveryRecord& r) { r.ImagePath.clear(); }),
       "names an image path of 0 bytes"},
      {"a path too long", record([](RecoveryRecord& r) { r.ImagePath.assign(4097, 'p'); }),
       "names an image path of 4097 bytes"},
      {"an image too short", record([](RecoveryRecord& r) { r.ImageLength = 1000; }),
       "is for an image of 1000 bytes"},
      {"an offset outside",
       record([](RecoveryRecord& r) { r.Bytes.back().Offset = GameImage::Size; }),
       "holds offset 524304, outside the game image (0..524303)"},
      {"offsets out of order", record([](RecoveryRecord& r) { std::swap(r.Bytes[0], r.Bytes[1]); }),
       "holds offset 0 after offset 16: out of order"},
      {"an offset twice", record([](RecoveryRecord& r) { r.Bytes[1].Offset = 0; }),
       "holds offset 0 after offset 0"},
      {"more bytes than an image", tooMany, "holds 4294967295 changed bytes; an image has 524304"},
  };
  for (const Case& c : cases) {
    // An accepted file gives an empty string, which contains none of the expected texts and so
    // fails here.
    const std::string failure = FailureOf(c.bytes);
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.label << ": " << failure;
  }
}

TEST(Recovery, ChangedBytesAreThoseThatDifferAndARestoreIsOneStep) {
  std::vector<uint8_t> base(GameImage::Size, 7), edited = base;
  edited[3] = 9;
  edited[255] = edited[256] = 1;  // on both sides of a run the compare passes over whole
  // The last byte, changed to 0: a zero is a value like any other, and the compare must reach the
  // end.
  edited[GameImage::Size - 1] = 0;
  // Lists the edited values in ascending order of offset, the order the recovery file demands.
  const std::vector<RecoveredByte> changed = ChangedBytes(base, edited);
  EXPECT_EQ(changed,
            (std::vector<RecoveredByte>{{3, 9}, {255, 1}, {256, 1}, {GameImage::Size - 1, 0}}));
  // Restoring starts from the image as it was before the edits, since the list holds only the
  // bytes that differ.
  GameImage image(base);
  RestoreEdits(image, changed);
  EXPECT_TRUE(std::equal(edited.begin(), edited.end(), image.Bytes().begin()));
  ASSERT_NE(image.History().UndoStep(), nullptr);
  EXPECT_EQ(image.History().UndoStep()->Name, "Restore Edits");
  // A single undo must take back all four bytes together.
  image.Undo();
  EXPECT_TRUE(std::equal(base.begin(), base.end(), image.Bytes().begin()));
}

}  // namespace
}  // namespace kstv
