// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file: one per editor session, written after every step off
// the GUI thread, gone when the image is as saved, offered when the same image
// is opened again after the session ended, and restored as one step; a file
// that cannot be used is told, kept aside and never applied; a running
// editor's file is never offered, written over or removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QThread>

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

// The file an older editor kept for the folder's image: one per image.
fs::path OlderFileOf(const test::DemoFolder& folder) {
  return RecoveryFolder(folder.Recovery())
      .FileOf({RecoveryKey(fs::weakly_canonical(folder.Image()))});
}

// The recovery files of sessions in the folder (not those kept aside).
std::vector<fs::path> SessionFiles(const test::DemoFolder& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder.Recovery()))
    if (const auto name = ParseRecoveryName(entry.path().filename().string()); name && !name->Lock)
      files.push_back(entry.path());
  return files;
}

// This session's recovery file, once it holds the last step.
fs::path KeptFile(test::FileEditor& editor) {
  editor.Main->SettleRecovery();
  return editor.Main->RecoveryFile();
}

RecoveryRecord RecordIn(const fs::path& file) {
  return ParseRecoveryFile(test::FileBytes(file), file.string());
}

TEST(Recovery, EveryStepIsKeptAndTheEditsAreRestoredAsOneStepWhenTheImageIsOpenedAgain) {
  const test::DemoFolder folder;
  fs::path file;
  std::vector<uint8_t> edited;
  std::vector<RecoveredByte> changed;
  {
    test::FileEditor editor(folder);
    file = editor.Main->RecoveryFile();
    const std::optional<RecoveryName> name = ParseRecoveryName(file.filename().string());
    ASSERT_TRUE(name) << file;
    EXPECT_EQ(name->Key, RecoveryKey(fs::weakly_canonical(folder.Image())));
    EXPECT_EQ(name->Pid, static_cast<uint32_t>(::getpid()));
    const std::vector<uint8_t> opened = Bytes(editor.Prog());
    test::Replay(*editor.Main, test::PaletteOf21);
    // Written by the worker: on disk well within 100 ms, the GUI thread idle.
    QThread::msleep(100);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(RecordIn(file).Bytes.size(), 1u);
    test::Replay(*editor.Main, test::DragEnemy3);
    edited = Bytes(editor.Prog());
    editor.Main->SettleRecovery();
    const RecoveryRecord record = RecordIn(file);
    EXPECT_EQ(record.ImagePath, fs::weakly_canonical(folder.Image()).string());
    EXPECT_EQ(record.ImageLength, static_cast<uint64_t>(GameImage::Size));
    EXPECT_EQ(record.ImageCrc, Crc32(opened));
    changed = ChangedBytes(opened, edited);
    EXPECT_EQ(record.Bytes, changed);
    ASSERT_EQ(changed.size(), 3u);  // the attribute byte, the enemy's X and Y

    // Back where it was opened: nothing to recover.
    editor.Main->Edit_Undo_Click();
    editor.Main->Edit_Undo_Click();
    editor.Main->SettleRecovery();
    EXPECT_FALSE(fs::exists(file));
    editor.Main->Edit_Redo_Click();
    editor.Main->Edit_Redo_Click();
    editor.Main->SettleRecovery();
    EXPECT_EQ(RecordIn(file).Bytes, changed);
    EXPECT_TRUE(editor.Script->Asked.empty());
  }  // ends as a crash would: no close, no question

  test::FileEditor again(folder);
  ASSERT_EQ(again.Script->Asked.size(), 1u);
  EXPECT_NE(again.Script->Asked[0].find("has 3 edited bytes"), std::string::npos)
      << again.Script->Asked[0];
  ASSERT_TRUE(again.Script->Restore);
  again.Script->Restore(true);
  EXPECT_EQ(Bytes(again.Prog()), edited);
  EXPECT_EQ(again.Prog().RomImage.History().UndoStep()->Name, "Restore Edits");
  EXPECT_TRUE(again.Main->isWindowModified());
  // The edits moved into this session's file; the ended session's is gone.
  EXPECT_EQ(SessionFiles(folder), std::vector{again.Main->RecoveryFile()});
  EXPECT_EQ(RecordIn(KeptFile(again)).Bytes, changed);
  again.Main->Edit_Undo_Click();
  EXPECT_EQ(Bytes(again.Prog()), test::FileBytes(folder.Image()));
  again.Main->Edit_Redo_Click();

  // Saved: no recovery file is left.
  again.Script->Files = {folder.Folder / "saved.nes"};
  again.Main->File_SaveAs_Click();
  EXPECT_TRUE(SessionFiles(folder).empty());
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
  EXPECT_TRUE(SessionFiles(folder).empty());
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
    const fs::path file = OlderFileOf(folder);
    const std::vector<uint8_t> image = test::FileBytes(folder.Image());
    const RecoveryRecord good{fs::weakly_canonical(folder.Image()).string(),
                              static_cast<uint64_t>(GameImage::Size),
                              Crc32(image),
                              {{0x10, 0xAA}, {0x4000, 0x55}}};
    const std::vector<uint8_t> spoiled = bad.Make(good);
    fs::create_directories(folder.Recovery());
    test::WriteBytes(file, spoiled);

    test::FileEditor editor(folder);
    ASSERT_EQ(editor.Script->Asked.size(), 1u);
    const std::string& told = editor.Script->Asked[0];
    EXPECT_EQ(told.rfind("tell: The recovery file cannot be used: \"" + file.string(), 0), 0u)
        << told;
    EXPECT_NE(told.find(bad.Says), std::string::npos) << told;
    const fs::path kept = folder.Recovery() / (file.stem().string() + "-kept-1.recovery");
    EXPECT_NE(told.find("kept as \"" + kept.string() + "\""), std::string::npos) << told;
    EXPECT_FALSE(editor.Script->Restore);
    EXPECT_EQ(Bytes(editor.Prog()), image);
    EXPECT_EQ(test::FileBytes(kept), spoiled);

    // This session keeps its own edits; the kept file stays as it was.
    test::Replay(*editor.Main, test::PaletteOf21);
    EXPECT_EQ(RecordIn(KeptFile(editor)).Bytes.size(), 1u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(test::FileBytes(kept), spoiled);
    EXPECT_TRUE(editor.Failures.empty()) << editor.Failures.front();
  }
}

TEST(Recovery, TwoEditorsOnOneImageKeepTheirOwnFilesAndNeitherTakesTheOthers) {
  const test::DemoFolder folder;
  const std::vector<uint8_t> image = test::FileBytes(folder.Image());
  auto a = std::make_unique<test::FileEditor>(folder);
  test::Replay(*a->Main, std::string(test::PaletteOf21) + test::DragEnemy3);
  const fs::path fileA = KeptFile(*a);
  const std::vector<uint8_t> ofA = test::FileBytes(fileA);
  {
    // Told at once, before any edit; A's edits are not offered.
    test::FileEditor b(folder);
    ASSERT_EQ(b.Script->Asked.size(), 1u);
    EXPECT_EQ(b.Script->Asked[0], "tell: \"" + fs::weakly_canonical(folder.Image()).string() +
                                      "\" is open in another editor (pid " +
                                      std::to_string(::getpid()) +
                                      "). Each keeps its own unsaved edits; a save in one writes "
                                      "over what the other saved.");
    EXPECT_FALSE(b.Script->Restore);
    test::Replay(*b.Main, test::PaletteOf35);
    const fs::path fileB = KeptFile(b);
    EXPECT_NE(fileB, fileA);
    EXPECT_EQ(RecordIn(fileB).Bytes.size(), 1u);
    EXPECT_EQ(test::FileBytes(fileA), ofA);
    // B discards: its own file goes, A's stays.
    b.Script->Unsaved = {UserDialogs::Unsaved::Discard};
    EXPECT_TRUE(b.Main->close());
    EXPECT_FALSE(fs::exists(fileB));
    EXPECT_EQ(test::FileBytes(fileA), ofA);
  }
  a.reset();  // ends as a crash would: A's edits stay, its lock is gone

  // Two ended sessions: each is offered, in turn.
  {
    test::FileEditor c(folder);
    test::Replay(*c.Main, test::PaletteOf35);
  }
  test::FileEditor again(folder);
  ASSERT_EQ(again.Script->Asked.size(), 1u);
  EXPECT_NE(again.Script->Asked[0].find("has 3 edited bytes"), std::string::npos)
      << again.Script->Asked[0];
  again.Script->Restore(true);
  ASSERT_EQ(again.Script->Asked.size(), 2u);
  EXPECT_NE(again.Script->Asked[1].find("has 1 edited bytes"), std::string::npos)
      << again.Script->Asked[1];
  again.Script->Restore(false);
  EXPECT_EQ(ChangedBytes(image, Bytes(again.Prog())), ParseRecoveryFile(ofA, "A").Bytes);
  EXPECT_EQ(SessionFiles(folder), std::vector{KeptFile(again)});
  EXPECT_TRUE(again.Failures.empty()) << again.Failures.front();
}

}  // namespace
}  // namespace kstv
