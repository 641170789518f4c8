// The recovery file: written after every step, gone when the image is as
// saved, offered when the same image is opened again and restored as one
// step; a file that cannot be used is told, kept aside and never applied.
#include <gtest/gtest.h>

#include "game/Crc32.h"
#include "game/Program.h"
#include "game/Recovery.h"
#include "game/RecoveryFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/EditSessions.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// A copy, so a snapshot taken before an edit keeps the old bytes to compare with.
std::vector<uint8_t> Bytes(const Program& p) {
  return {p.RomImage.Bytes().begin(), p.RomImage.Bytes().end()};
}

// The file is found by the image's path, which must be in the canonical form the record's
// ImagePath also has; another spelling of the path could lead to another file.
fs::path RecoveryFileOf(const test::DemoFolder& folder) {
  return RecoveryFolder(folder.Recovery()).FileFor(fs::weakly_canonical(folder.Image()));
}

RecoveryRecord RecordIn(const fs::path& file) {
  return ParseRecoveryFile(test::FileBytes(file), file.string());
}

// Two sessions share one folder. The first ends by leaving its scope without a save, so its
// recovery file stays for the second to find.
TEST(Recovery, EveryStepIsKeptAndTheEditsAreRestoredAsOneStepWhenTheImageIsOpenedAgain) {
  const test::DemoFolder folder;
  const fs::path file = RecoveryFileOf(folder);
  std::vector<uint8_t> edited;
  std::vector<RecoveredByte> changed;
  {
    test::FileEditor editor(folder);
    const std::vector<uint8_t> opened = Bytes(editor.Prog());
    test::Replay(*editor.Main, test::PaletteOf21);
    // Checked between the two edits: the file must be there after the first step already, not only
    // once the session has gone on.
    ASSERT_TRUE(fs::exists(file));
    test::Replay(*editor.Main, test::DragEnemy3);
    edited = Bytes(editor.Prog());
    const RecoveryRecord record = RecordIn(file);
    EXPECT_EQ(record.ImagePath, fs::weakly_canonical(folder.Image()).string());
    EXPECT_EQ(record.ImageLength, static_cast<uint64_t>(GameImage::Size));
    // Length and checksum describe the image as it was opened, not as edited, since that is the
    // image the bytes must be put back onto.
    EXPECT_EQ(record.ImageCrc, Crc32(opened));
    changed = ChangedBytes(opened, edited);
    EXPECT_EQ(record.Bytes, changed);
    ASSERT_EQ(changed.size(), 3u);  // the attribute byte, the enemy's X and Y

    // Back where it was opened: nothing to recover.
    editor.Main->Edit_Undo_Click();
    // One undo for each of the two replayed edits; only when both are taken back does the file go,
    // and redoing them writes it again.
    editor.Main->Edit_Undo_Click();
    EXPECT_FALSE(fs::exists(file));
    editor.Main->Edit_Redo_Click();
    editor.Main->Edit_Redo_Click();
    EXPECT_EQ(RecordIn(file).Bytes, changed);
    EXPECT_TRUE(editor.Script->Asked.empty());
  }  // ends as a crash would: no close, no question

  // Opening the image is enough to raise the offer: it has been recorded by the time the
  // constructor returns.
  test::FileEditor again(folder);
  ASSERT_EQ(again.Script->Asked.size(), 1u);
  EXPECT_NE(again.Script->Asked[0].find("has 3 edited bytes"), std::string::npos)
      << again.Script->Asked[0];
  // Restore holds the answer to a pending offer: true restores, false discards. It is asserted
  // first because calling it without an offer would fail.
  ASSERT_TRUE(again.Script->Restore);
  again.Script->Restore(true);
  EXPECT_EQ(Bytes(again.Prog()), edited);
  // The two edits of the first session come back as a single history step, so the one undo below
  // returns to the bytes on disk.
  EXPECT_EQ(again.Prog().RomImage.History().UndoStep()->Name, "Restore Edits");
  EXPECT_TRUE(again.Main->isWindowModified());
  // Restoring does not use up the file; the edits are still unsaved, and a second crash must find
  // them again.
  EXPECT_EQ(RecordIn(file).Bytes, changed);
  again.Main->Edit_Undo_Click();
  EXPECT_EQ(Bytes(again.Prog()), test::FileBytes(folder.Image()));
  // Redone so that there are edits to save. After the undo the image would be as opened, and the
  // missing file below would prove nothing about saving.
  again.Main->Edit_Redo_Click();

  // Saved: no recovery file is left.
  again.Script->Files = {folder.Folder / "saved.nes"};
  again.Main->File_SaveAs_Click();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(again.Failures.empty()) << again.Failures.front();
}

TEST(Recovery, DiscardingTheOfferRemovesTheFile) {
  const test::DemoFolder folder;
  {
    test::FileEditor editor(folder);
    test::Replay(*editor.Main, test::PaletteOf21);
  }
  test::FileEditor again(folder);
  ASSERT_TRUE(again.Script->Restore);
  again.Script->Restore(false);
  EXPECT_FALSE(fs::exists(RecoveryFileOf(folder)));
  EXPECT_EQ(Bytes(again.Prog()), test::FileBytes(folder.Image()));
}

TEST(Recovery, AFolderThatCannotHoldTheFileIsReportedOnceAndTheEditsGoOn) {
  const test::DemoFolder folder;
  // A regular file takes the folder's path before the editor starts, so the folder cannot be
  // created and no recovery file can be written.
  test::WriteText(folder.Recovery(), "a file where the folder would be");
  test::FileEditor editor(folder);
  test::Replay(*editor.Main, test::PaletteOf21);
  test::Replay(*editor.Main, test::DragEnemy3);
  // Two edits, yet one failure: the second step adds no further report.
  ASSERT_EQ(editor.Failures.size(), 1u);
  EXPECT_NE(editor.Failures[0].find("cannot be kept for recovery: \"" + folder.Recovery().string()),
            std::string::npos)
      << editor.Failures[0];
  EXPECT_EQ(editor.Prog().RomImage.History().UndoStep()->Name, "Move Enemy 3");
  EXPECT_EQ(test::FileText(folder.Recovery()), "a file where the folder would be");
}

// A recovery file of the demo image, spoiled.
struct BadFile {
  const char* Label;
  // A plain function pointer, so the lambdas in the table cannot capture; what they need comes in
  // through good.
  std::vector<uint8_t> (*Make)(const RecoveryRecord& good);
  const char* Says;
};

// The length is unsigned, so the good file must have at least 7 bytes or the subtraction wraps.
std::vector<uint8_t> Cut(const RecoveryRecord& good) {
  std::vector<uint8_t> bytes = RecoveryFileBytes(good);
  bytes.resize(bytes.size() - 7);
  return bytes;
}

// Takes the record by value and changes the copy. The cases built with it spoil the record before
// it is turned into bytes, so the file is well formed and only its content is wrong.
RecoveryRecord With(RecoveryRecord record, void (*change)(RecoveryRecord&)) {
  change(record);
  return record;
}

const BadFile BadFiles[] = {
    {"empty", [](const RecoveryRecord&) { return std::vector<uint8_t>{}; }, "is empty"},
    {"cut short", Cut, "is cut short"},
    {"foreign", [](const RecoveryRecord&) { return std::vector<uint8_t>(64, 'x'); },
     "is not a recovery file of Kestrova X"},
    {"of another image",
     [](const RecoveryRecord& good) {
       return RecoveryFileBytes(With(good, [](RecoveryRecord& r) { r.ImagePath += ".other"; }));
     },
     "holds the edits of another image"},
    {"an offset outside the image",
     [](const RecoveryRecord& good) {
       return RecoveryFileBytes(With(good, [](RecoveryRecord& r) {
         // Size is 524304, so the last offset inside the image is 524303 and this is the first one
         // beyond. The two good entries before it must not be applied either.
         r.Bytes.push_back({GameImage::Size, 1});
       }));
     },
     "holds offset 524304, outside the game image"},
    {"of the image before it changed",
     [](const RecoveryRecord& good) {
       // Flipping one bit is sure to give a different checksum while path and length still match.
       return RecoveryFileBytes(With(good, [](RecoveryRecord& r) { r.ImageCrc ^= 1; }));
     },
     "the image is now different"},
};

TEST(Recovery, AFileThatCannotBeUsedIsToldKeptAsItWasAndNeverApplied) {
  for (const BadFile& bad : BadFiles) {
    SCOPED_TRACE(bad.Label);
    const test::DemoFolder folder;
    const fs::path file = RecoveryFileOf(folder);
    const std::vector<uint8_t> image = test::FileBytes(folder.Image());
    // Matches the image in path, length and checksum, so each case is refused for its own fault
    // alone.
    const RecoveryRecord good{fs::weakly_canonical(folder.Image()).string(),
                              static_cast<uint64_t>(GameImage::Size),
                              Crc32(image),
                              {{0x10, 0xAA}, {0x4000, 0x55}}};
    const std::vector<uint8_t> spoiled = bad.Make(good);
    // No editor has run in this fresh folder yet, so the test makes the recovery folder itself
    // before placing the file.
    fs::create_directories(folder.Recovery());
    test::WriteBytes(file, spoiled);

    test::FileEditor editor(folder);
    ASSERT_EQ(editor.Script->Asked.size(), 1u);
    const std::string& told = editor.Script->Asked[0];
    // rfind from position 0 can match only at the start, so this tests the beginning of the
    // message.
    EXPECT_EQ(told.rfind("tell: The recovery file cannot be used: \"" + file.string(), 0), 0u)
        << told;
    EXPECT_NE(told.find(bad.Says), std::string::npos) << told;
    const fs::path kept = folder.Recovery() / (file.stem().string() + "-kept-1.recovery");
    EXPECT_NE(told.find("kept as \"" + kept.string() + "\""), std::string::npos) << told;
    // The user is told but offered nothing, so no answer could apply the file.
    EXPECT_FALSE(editor.Script->Restore);
    EXPECT_EQ(Bytes(editor.Prog()), image);
    EXPECT_EQ(test::FileBytes(kept), spoiled);

    // This session keeps its own edits; the kept file stays as it was.
    test::Replay(*editor.Main, test::PaletteOf21);
    // One byte is this session's palette edit alone; the two entries of the refused record have
    // not been merged in.
    EXPECT_EQ(RecordIn(file).Bytes.size(), 1u);
    EXPECT_EQ(test::FileBytes(kept), spoiled);
    EXPECT_TRUE(editor.Failures.empty()) << editor.Failures.front();
  }
}

}  // namespace
}  // namespace kstv
