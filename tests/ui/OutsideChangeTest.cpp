// SPDX-License-Identifier: GPL-3.0-or-later
// Another program saves the opened image (by a rename, as most tools and the
// export tool do) while the editor has unsaved edits: the next save, and
// every save after another change, asks Save As… / Reload / Write Over /
// Cancel; Write Over keeps the other program's version as NAME.bak; Reload
// holds both sides' bytes and lists the conflicts. The watcher shows the
// same choice in a bar without waiting for a save, and offers to read a
// changed config again; the editor's own saves show nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "game/Program.h"
#include "game/Recovery.h"
#include "platform/PrintedText.h"
#include "shell/DiskBar.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/EditSessions.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using Changed = UserDialogs::Changed;

// Block 0x21 gets palette 1: the byte the editor's PaletteOf21 sets to 2.
const char* const OtherPaletteOf21 =
    "open TSATable\ndown TSATable.tsapic 1 24 40\ndown TSATable.PalPic 1 10 24\n";

struct Session {
  test::DemoFolder folder;
  std::vector<uint8_t> opened = FileBytes(folder.Image());
  test::FileEditor editor{folder};
  KSTV_Main& main = *editor.Main;
  test::DialogScript& script = *editor.Script;

  void Trigger(const char* action) { main.findChild<QAction*>(action)->trigger(); }
  // The export tool, another process, replays events on the image as it lies
  // on disk and renames the result over it. Returns what it wrote.
  std::vector<uint8_t> SavedOutside(const std::string& events) const {
    const fs::path copy = folder.Folder / "theirs.nes", script = folder.Folder / "theirs.txt";
    fs::copy_file(folder.Image(), copy, fs::copy_options::overwrite_existing);
    test::WriteText(script, events);
    const test::ExportRun run = test::RunExport(
        {"--image", copy.string(), "--events", script.string(), "image", folder.Image().string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    fs::remove(copy);
    return FileBytes(folder.Image());
  }
  // The image the export tool makes of the opened file with events.
  std::vector<uint8_t> Exported(const std::string& events) const {
    const fs::path out = folder.Folder / "exported.nes", base = folder.Folder / "base.nes",
                   script = folder.Folder / "ours.txt";
    test::WriteBytes(base, opened);
    test::WriteText(script, events);
    const test::ExportRun run = test::RunExport(
        {"--image", base.string(), "--events", script.string(), "image", out.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return FileBytes(out);
  }
  size_t Count(const std::string& kind) const {
    return static_cast<size_t>(
        std::count_if(script.Asked.begin(), script.Asked.end(),
                      [&](const std::string& q) { return q.rfind(kind, 0) == 0; }));
  }
  std::string Failure() const { return editor.Failures.empty() ? "" : editor.Failures.back(); }
};

TEST(OutsideChange, ASaveOverTheImageRenamedOverAsksAgainAtEverySaveAndWriteOverKeepsTheirsAsBak) {
  Session s;
  const fs::path image = s.folder.Image(), backup = s.folder.Folder / "velbrand.nes.bak";
  test::Replay(s.main, test::PaletteOf21);
  const std::vector<uint8_t> theirs = s.SavedOutside(test::PaletteOf35);
  ASSERT_NE(theirs, s.opened);

  // Cancel writes nothing; Write Over asks nothing more, keeps theirs as the backup.
  s.script.Files = {image, image};
  s.script.Changed = {Changed::Cancel, Changed::WriteOver};
  s.Trigger("File_SaveAs");
  EXPECT_EQ(s.script.Asked.back(), "changed: " + fs::weakly_canonical(image).string() + " " +
                                       fs::weakly_canonical(backup).string());
  EXPECT_EQ(FileBytes(image), theirs);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(s.main.isWindowModified());
  s.Trigger("File_SaveAs");
  EXPECT_EQ(s.Count("changed:"), 2u);
  EXPECT_EQ(s.Count("write over:"), 0u);
  EXPECT_EQ(FileBytes(image), s.Exported(test::PaletteOf21));
  EXPECT_EQ(FileBytes(backup), theirs);
  EXPECT_FALSE(s.main.isWindowModified());

  // Saved, edited, and saved over once more by the other program: the next
  // Save asks again, and Write Over backs up their second version.
  test::Replay(s.main, test::TypeOf21);
  const std::vector<uint8_t> second = s.SavedOutside(test::DragEnemy3);
  s.script.Changed = {Changed::WriteOver};
  s.Trigger("File_Save");
  EXPECT_EQ(s.Count("changed:"), 3u);
  EXPECT_EQ(FileBytes(backup), second);
  EXPECT_EQ(FileBytes(image), s.Exported(std::string(test::PaletteOf21) + test::TypeOf21));

  // Unchanged since: Save writes without a question.
  test::Replay(s.main, test::PaletteOf35);
  const size_t asked = s.script.Asked.size();
  s.Trigger("File_Save");
  EXPECT_EQ(s.script.Asked.size(), asked);
  EXPECT_FALSE(s.main.isWindowModified());

  // A hex editor's write in place, the file's inode and length kept: asked too.
  test::Replay(s.main, test::DragEnemy3);
  std::vector<uint8_t> hexed = FileBytes(image);
  hexed[0x100] ^= 0xFF;
  {
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0x100);
    file.put(static_cast<char>(hexed[0x100]));
  }
  s.script.Changed = {Changed::Cancel};
  s.Trigger("File_Save");
  EXPECT_EQ(s.Count("changed:"), 4u);
  EXPECT_EQ(FileBytes(image), hexed);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
}

TEST(OutsideChange, ReloadHoldsTheirBytesAndTheEditsAsOneStepAndListsTheConflicts) {
  for (const auto keep : {UserDialogs::Conflicts::KeepYours, UserDialogs::Conflicts::KeepDisk}) {
    const bool yours = keep == UserDialogs::Conflicts::KeepYours;
    Session s;
    test::Replay(s.main, std::string(test::PaletteOf21) + test::DragEnemy3);
    const std::vector<uint8_t> ours(s.main.Prog().RomImage.Bytes().begin(),
                                    s.main.Prog().RomImage.Bytes().end());
    const std::vector<uint8_t> theirs =
        s.SavedOutside(std::string(OtherPaletteOf21) + test::PaletteOf35);
    // One byte both changed, to other values; one only theirs; the rest only ours.
    const std::vector<RecoveredByte> mine = ChangedBytes(s.opened, ours);
    const std::vector<RecoveredByte> outside = ChangedBytes(s.opened, theirs);
    std::vector<FileOffset> both;
    for (const RecoveredByte& m : mine)
      for (const RecoveredByte& o : outside)
        if (m.Offset == o.Offset) both.push_back(m.Offset);
    ASSERT_EQ(both.size(), 1u);
    const auto at = static_cast<size_t>(both[0]);
    ASSERT_NE(ours[at], theirs[at]);

    const fs::path recovery = s.main.RecoveryFile();
    s.script.Files = {s.folder.Image()};
    s.script.Changed = {Changed::Reload};
    s.script.Conflicts = {keep};
    s.Trigger("File_Save");
    ASSERT_EQ(s.Count("conflicts:"), 1u) << s.Failure();
    const std::string& listed = s.script.Asked.back();
    char line[80];
    std::snprintf(line, sizeof line, "0x%05zX: opened 0x%02X, on disk 0x%02X, yours 0x%02X", at,
                  s.opened[at], theirs[at], ours[at]);
    EXPECT_NE(listed.find(line), std::string::npos) << listed;

    const std::span<const uint8_t> now = s.main.Prog().RomImage.Bytes();
    for (const RecoveredByte& o : outside)
      if (o.Offset != both[0]) {
        EXPECT_EQ(now[static_cast<size_t>(o.Offset)], o.Value);
      }
    for (const RecoveredByte& m : mine)
      if (m.Offset != both[0]) {
        EXPECT_EQ(now[static_cast<size_t>(m.Offset)], m.Value);
      }
    EXPECT_EQ(now[at], yours ? ours[at] : theirs[at]);
    EXPECT_EQ(FileBytes(s.folder.Image()), theirs) << "a reload writes nothing";
    // The session goes on in its own recovery file, by the file as it is now.
    s.main.SettleRecovery();
    EXPECT_EQ(s.main.RecoveryFile(), recovery);
    EXPECT_EQ(ParseRecoveryFile(FileBytes(recovery), "r").Bytes,
              ChangedBytes(std::span(theirs).first(GameImage::Size), now));
    EXPECT_EQ(std::distance(fs::directory_iterator(s.folder.Recovery()), fs::directory_iterator()),
              2)
        << "the session's recovery file and its lock, no other";
    EXPECT_EQ(s.main.findChild<QAction*>("Edit_Undo")->text(), "&Undo Re-apply Edits");
    EXPECT_TRUE(s.main.isWindowModified());
    s.Trigger("Edit_Undo");
    EXPECT_TRUE(std::equal(theirs.begin(), theirs.begin() + GameImage::Size, now.begin()));
    s.Trigger("Edit_Redo");

    // The file as reloaded is the opened image now: saving over it is the
    // usual question, and its backup holds their version.
    s.script.Files = {s.folder.Image()};
    s.script.WriteOver = {true};
    s.Trigger("File_Save");
    EXPECT_EQ(s.Count("changed:"), 1u);
    EXPECT_EQ(s.Count("write over:"), 1u);
    EXPECT_TRUE(std::equal(now.begin(), now.end(), FileBytes(s.folder.Image()).begin()));
    EXPECT_EQ(FileBytes(s.folder.Folder / "velbrand.nes.bak"), theirs);
    EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
  }
}

TEST(OutsideChange, AnotherFileIsAskedAboutUnlessTheEditorWroteItAsItIs) {
  Session s;
  const fs::path other = s.folder.Folder / "other.nes";
  test::WriteText(other, "someone's file");
  test::Replay(s.main, test::PaletteOf21);
  s.script.Files = {other, other};
  s.script.Replace = {false, true};
  s.Trigger("File_SaveAs");
  EXPECT_EQ(s.script.Asked.back().rfind("replace: \"" + other.string() + "\" already exists", 0),
            0u);
  EXPECT_EQ(test::FileText(other), "someone's file");
  s.Trigger("File_SaveAs");
  EXPECT_EQ(FileBytes(other), s.Exported(test::PaletteOf21));

  // Written by the editor: Save asks nothing, until another program writes it.
  test::Replay(s.main, test::PaletteOf35);
  s.Trigger("File_Save");
  EXPECT_EQ(s.Count("replace:"), 2u);
  test::Replay(s.main, test::TypeOf21);
  test::WriteText(other, "changed since");
  s.script.Replace = {false};
  s.Trigger("File_Save");
  EXPECT_NE(s.script.Asked.back().find("has changed on disk since this editor saved it"),
            std::string::npos);
  EXPECT_EQ(test::FileText(other), "changed since");
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
}

// The bar's pixels: the top rows of the shown main window, as flushed.
QImage TopOf(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().copy(0, 0, window.width(), 40);
}

TEST(OutsideChange, TheWatcherShowsABarForTheirSavesNoneForOursAndReadsAChangedConfigAgain) {
  Session s;
  s.main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.main));
  auto* imageBar = s.main.findChild<DiskBar*>("ImageBar");
  auto* configBar = s.main.findChild<DiskBar*>("ConfigBar");
  ASSERT_TRUE(imageBar && configBar);
  test::Replay(s.main, test::PaletteOf21);
  QTest::qWait(300);
  const QImage plain = TopOf(s.main);

  // Ours: written over by the editor, nothing shown.
  s.script.Files = {s.folder.Image()};
  s.script.WriteOver = {true};
  s.Trigger("File_Save");
  QTest::qWait(600);
  EXPECT_FALSE(imageBar->isVisible());

  // Theirs, by a rename: the bar, without a save; its Reload holds both.
  test::Replay(s.main, test::DragEnemy3);
  const std::vector<uint8_t> theirs = s.SavedOutside(test::PaletteOf35);
  ASSERT_TRUE(QTest::qWaitFor([&] { return imageBar->isVisible(); }, 10000));
  EXPECT_NE(imageBar->Text().toStdString().find("has changed on disk"), std::string::npos);
  QTest::qWait(100);
  EXPECT_NE(TopOf(s.main), plain) << "the bar is drawn";
  QTest::mouseClick(imageBar->findChild<QPushButton*>("Reload"), Qt::LeftButton);
  EXPECT_FALSE(imageBar->isVisible());
  const std::vector<uint8_t> both =
      s.Exported(std::string(test::PaletteOf21) + test::DragEnemy3 + test::PaletteOf35);
  EXPECT_TRUE(std::equal(both.begin(), both.begin() + GameImage::Size,
                         s.main.Prog().RomImage.Bytes().begin()));

  // Again after the reload: the watch follows the new file.
  s.SavedOutside(std::string("open TSATable\n") + test::TypeOf21);
  ASSERT_TRUE(QTest::qWaitFor([&] { return imageBar->isVisible(); }, 10000));
  QTest::mouseClick(imageBar->findChild<QPushButton*>("Keep"), Qt::LeftButton);
  EXPECT_FALSE(imageBar->isVisible());

  // The config renamed over with a listing of its own: read again on the
  // image as edited, the edits and their history kept.
  const fs::path config = s.folder.Folder / "kestrova.dat", next = s.folder.Folder / "next.dat";
  test::WriteText(next, test::FileText(config));
  fs::rename(next, config);
  ASSERT_TRUE(QTest::qWaitFor([&] { return configBar->isVisible(); }, 10000));
  const std::vector<uint8_t> edited(s.main.Prog().RomImage.Bytes().begin(),
                                    s.main.Prog().RomImage.Bytes().end());
  const QString undo = s.main.findChild<QAction*>("Edit_Undo")->text();
  QTest::mouseClick(configBar->findChild<QPushButton*>("ReadAgain"), Qt::LeftButton);
  EXPECT_FALSE(configBar->isVisible());
  EXPECT_TRUE(std::equal(edited.begin(), edited.end(), s.main.Prog().RomImage.Bytes().begin()));
  EXPECT_EQ(s.main.findChild<QAction*>("Edit_Undo")->text(), undo);
  EXPECT_TRUE(s.main.isWindowModified());
  QTest::qWait(600);
  EXPECT_FALSE(configBar->isVisible()) << "the config as read again is no change";
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
}

}  // namespace
}  // namespace kstv
