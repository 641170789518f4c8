// SPDX-License-Identifier: GPL-3.0-or-later
// "Save Image As…", "Save" and "Export IPS Patch…": the bytes the export
// tool's writers write for the same session, the image file's tail copied,
// a write that fails reported with the old file left, and the opened image
// written over only when asked, its old contents kept as NAME.bak once.
#include <gtest/gtest.h>

#include <QAction>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/Program.h"
#include "game/RecoveryFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/EditSessions.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

constexpr size_t TailBytes = 3000;

// The demo folder with an image file longer than the editor holds.
struct LongImageFolder : test::DemoFolder {
  std::vector<uint8_t> Original;
  LongImageFolder() {
    Original = FileBytes(Image());
    for (size_t i = 0; i < TailBytes; ++i) Original.push_back(static_cast<uint8_t>(i * 7));
    test::WriteBytes(Image(), Original);
  }
  // What kestrova-export writes for the same events: `image` or `ips`.
  std::vector<uint8_t> Exported(const std::string& events, const char* command) const {
    const fs::path script = Folder / "events.txt", out = Folder / "exported";
    test::WriteText(script, events);
    const test::ExportRun run = test::RunExport(
        {"--image", Image().string(), "--events", script.string(), command, out.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return FileBytes(out);
  }
};

struct Session {
  LongImageFolder folder;
  test::FileEditor editor{folder};
  KSTV_Main& main = *editor.Main;
  test::DialogScript& script = *editor.Script;

  void Trigger(const char* action) { main.findChild<QAction*>(action)->trigger(); }
  std::string Failure() const { return editor.Failures.empty() ? "" : editor.Failures.back(); }
};

TEST(Save, SaveAsSaveAndThePatchWriteWhatTheExportToolWritesTheTailIncluded) {
  Session s;
  const std::string first = std::string(test::PaletteOf21) + test::DragEnemy3;
  test::Replay(s.main, first);
  const fs::path saved = s.folder.Folder / "saved.nes", patch = s.folder.Folder / "level.ips";
  s.script.Files = {saved, patch};
  s.Trigger("File_SaveAs");
  s.Trigger("File_ExportIps");
  const std::vector<uint8_t> image = s.folder.Exported(first, "image");
  ASSERT_EQ(image.size(), static_cast<size_t>(GameImage::Size) + TailBytes);
  EXPECT_EQ(FileBytes(saved), image);
  EXPECT_TRUE(
      std::equal(image.end() - TailBytes, image.end(), s.folder.Original.end() - TailBytes));
  EXPECT_EQ(FileBytes(patch), s.folder.Exported(first, "ips"));
  EXPECT_FALSE(s.main.isWindowModified());

  // Save goes to the file last saved to, without asking.
  test::Replay(s.main, test::PaletteOf35);
  EXPECT_TRUE(s.main.isWindowModified());
  s.Trigger("File_Save");
  EXPECT_EQ(FileBytes(saved), s.folder.Exported(first + test::PaletteOf35, "image"));
  EXPECT_EQ(std::count_if(s.script.Asked.begin(), s.script.Asked.end(),
                          [](const std::string& q) { return q.rfind("file:", 0) == 0; }),
            2);
  EXPECT_FALSE(s.main.isWindowModified());
  EXPECT_EQ(FileBytes(s.folder.Image()), s.folder.Original);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
}

TEST(Save, AWriteThatFailsNamesTheFileAndTheReasonAndLeavesTheOldFile) {
  Session s;
  test::Replay(s.main, test::PaletteOf21);
  const fs::path locked = s.folder.Folder / "locked", folderTarget = s.folder.Folder / "sub";
  fs::create_directories(locked);
  fs::create_directories(folderTarget);
  test::WriteText(locked / "old.nes", "old bytes");
  const test::ReadOnlyFolder readOnly(locked);
  struct Case {
    const char* label;
    fs::path target;
    std::string says;
  };
  const Case cases[] = {
      {"a read-only folder", locked / "old.nes",
       "old.nes\": cannot be written: " + readOnly.Reason()},
      {"a folder", folderTarget, "sub\": is a folder, not a regular file; nothing was written"},
      {"the palette", s.folder.Folder / "dravin31.pal", "is the palette file itself"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> before = FileBytes(c.target);
    const size_t failures = s.editor.Failures.size();
    s.script.Files = {c.target};
    s.Trigger("File_SaveAs");
    ASSERT_EQ(s.editor.Failures.size(), failures + 1) << c.label;
    EXPECT_NE(s.Failure().find(c.says), std::string::npos) << c.label << ": " << s.Failure();
    EXPECT_EQ(FileBytes(c.target), before) << c.label;
    EXPECT_TRUE(s.main.isWindowModified()) << c.label;
  }
  EXPECT_TRUE(test::TemporaryFiles(s.folder.Folder.Path()).empty());
  EXPECT_TRUE(fs::is_directory(folderTarget));
}

TEST(Save, WritingOverTheOpenedImageAsksAndKeepsItsOldContentsAsNameBakOnce) {
  Session s;
  test::Replay(s.main, test::PaletteOf21);
  const fs::path image = s.folder.Image(), backup = s.folder.Folder / "velbrand.nes.bak";
  s.script.Files = {image};
  s.script.WriteOver = {false};
  s.Trigger("File_SaveAs");
  EXPECT_EQ(s.script.Asked.back(), "write over: " + fs::weakly_canonical(image).string() + " " +
                                       fs::weakly_canonical(backup).string());
  EXPECT_EQ(FileBytes(image), s.folder.Original);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(s.main.isWindowModified());

  s.script.Files = {image};
  s.script.WriteOver = {true};
  s.Trigger("File_SaveAs");
  EXPECT_EQ(FileBytes(image), s.folder.Exported(test::PaletteOf21, "image"));
  EXPECT_EQ(FileBytes(backup), s.folder.Original);
  EXPECT_FALSE(s.main.isWindowModified());

  // Once a session: the next save asks nothing and keeps the first backup.
  test::Replay(s.main, test::PaletteOf35);
  // The recovery file now goes by the image as written: one byte differs.
  s.main.SettleRecovery();
  const fs::path recovery = s.main.RecoveryFile();
  const RecoveryRecord record = ParseRecoveryFile(FileBytes(recovery), recovery.string());
  EXPECT_EQ(record.Bytes.size(), 1u);
  const std::vector<uint8_t> written = FileBytes(image);
  EXPECT_EQ(record.ImageCrc, Crc32(std::span(written).first(GameImage::Size)));
  const size_t asked = s.script.Asked.size();
  s.Trigger("File_Save");
  EXPECT_EQ(s.script.Asked.size(), asked);
  std::vector<uint8_t> both = FileBytes(image);
  EXPECT_EQ(both, s.folder.Exported(std::string(test::PaletteOf21) + test::PaletteOf35, "image"))
      << "the export starts from the image as saved";
  EXPECT_EQ(FileBytes(backup), s.folder.Original);
  // The file written is still the game image to every other write.
  EXPECT_THROW(s.main.WriteUserFile(image, std::vector<uint8_t>{1}), FileError);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failure();
}

}  // namespace
}  // namespace kstv
