// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery with the real editor: started with --events on the demo image,
// killed with SIGKILL once its recovery file holds the edits, started again on
// the same image it restores them byte for byte; on an image that has changed
// since, the old edits are kept aside and not restored onto it. A second
// editor on the same image while the first runs neither offers nor removes
// the first one's edits.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QThread>
#include <chrono>

#include "game/Recovery.h"
#include "shell/UserDialogs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/EditSessions.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// The recovery files under the user's data folder, as a given name holds them.
std::vector<fs::path> RecoveryFiles(const fs::path& data, const std::string& kept) {
  std::vector<fs::path> files;
  if (!fs::exists(data)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".recovery" &&
        (name.find("-kept-") != std::string::npos) == !kept.empty())
      files.push_back(entry.path());
  }
  return files;
}

// The editor on image, its data folder data, replaying events.
class Editor {
 public:
  Editor(const fs::path& image, const fs::path& data, const fs::path& events) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", QString::fromStdString(data.string()));
    process_.setProcessEnvironment(env);
    process_.start(KSTV_BIN_DIR "/kestrova", {QString::fromStdString(image.string()), "--events",
                                              QString::fromStdString(events.string())});
    EXPECT_TRUE(process_.waitForStarted(20000));
  }
  ~Editor() {
    if (process_.state() != QProcess::NotRunning) Kill();
  }
  void Kill() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(20000);
  }
  bool Running() const { return process_.state() == QProcess::Running; }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
};

// Waits until data holds one recovery file whose edits are want; false after 30 s.
bool AwaitRecovery(const fs::path& data, const std::vector<RecoveredByte>& want, Editor& editor) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end && editor.Running()) {
    const std::vector<fs::path> files = RecoveryFiles(data, "");
    if (files.size() == 1) {
      try {
        if (ParseRecoveryFile(test::FileBytes(files[0]), files[0].string()).Bytes == want)
          return true;
      } catch (const std::exception&) {
      }
    }
    QThread::msleep(50);
  }
  return false;
}

struct Runs {
  test::DemoFolder folder;
  fs::path data = folder.Folder / "data";

  fs::path Script(const std::string& name, const std::string& events) const {
    test::WriteText(folder.Folder / name, events);
    return folder.Folder / name;
  }
  // The bytes the export tool's replay of events changes in the image.
  std::vector<RecoveredByte> Changes(const std::string& events) const {
    const fs::path out = folder.Folder / "exported.nes";
    const test::ExportRun run =
        test::RunExport({"--image", folder.Image().string(), "--events",
                         Script("export.txt", events).string(), "image", out.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return ChangedBytes(test::FileBytes(folder.Image()), test::FileBytes(out));
  }
};

TEST(RecoveryProcess, AKilledEditorsEditsAreRestoredByteForByteAndNeverOntoAChangedImage) {
  const Runs r;
  const std::string first = std::string(test::PaletteOf21) + test::DragEnemy3;
  const std::vector<RecoveredByte> edits = r.Changes(first);
  ASSERT_EQ(edits.size(), 3u);
  {
    Editor editor(r.folder.Image(), r.data, r.Script("first.txt", first));
    ASSERT_TRUE(AwaitRecovery(r.data, edits, editor));
    editor.Kill();
  }

  // Started again: the restore offer's button, then one more edit. The file
  // then holds both only if the first edits were restored, byte for byte.
  const std::vector<RecoveredByte> both = r.Changes(first + test::PaletteOf35);
  ASSERT_EQ(both.size(), 4u);
  {
    Editor editor(
        r.folder.Image(), r.data,
        r.Script("second.txt", std::string("click KSTV_Main.Restore\n") + test::PaletteOf35));
    ASSERT_TRUE(AwaitRecovery(r.data, both, editor));
    editor.Kill();
  }
  const std::vector<uint8_t> kept = test::FileBytes(RecoveryFiles(r.data, "")[0]);

  // The image changed meanwhile: the old edits are kept aside, this session's
  // own edit is all its recovery file holds, and the image file is as it was.
  std::vector<uint8_t> changed = test::FileBytes(r.folder.Image());
  changed[0x100] ^= 0xFF;
  test::WriteBytes(r.folder.Image(), changed);
  const std::vector<RecoveredByte> own = r.Changes(test::PaletteOf35);
  {
    Editor editor(r.folder.Image(), r.data, r.Script("third.txt", test::PaletteOf35));
    ASSERT_TRUE(AwaitRecovery(r.data, own, editor));
    editor.Kill();
  }
  const std::vector<fs::path> aside = RecoveryFiles(r.data, "kept");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::FileBytes(aside[0]), kept);
  EXPECT_EQ(test::FileBytes(r.folder.Image()), changed);
}

TEST(RecoveryProcess, WhileOneEditorRunsASecondOnTheImageDiscardsAndTheFirstsEditsSurviveItsKill) {
  const Runs r;
  // A file the older folder (organisation and application both "kestrova") held.
  const fs::path older = r.data / "kestrova" / "kestrova" / "recovery";
  const fs::path folder = r.data / "kestrova" / "recovery";
  fs::create_directories(older);
  test::WriteText(older / "00000000-kept-1.recovery", "kept");

  const std::string first = std::string(test::PaletteOf21) + test::DragEnemy3;
  const std::vector<RecoveredByte> edits = r.Changes(first);
  Editor a(r.folder.Image(), r.data, r.Script("first.txt", first));
  ASSERT_TRUE(AwaitRecovery(r.data, edits, a));
  EXPECT_EQ(test::FileText(folder / "00000000-kept-1.recovery"), "kept");
  EXPECT_FALSE(fs::exists(older.parent_path()));

  {
    // The second editor, in this process, while A runs.
    test::FileEditor b(r.folder.Image(), folder, r.folder.Folder.Path());
    ASSERT_EQ(b.Script->Asked.size(), 1u);
    EXPECT_NE(
        b.Script->Asked[0].find("is open in another editor (pid " + std::to_string(a.Pid()) + ")"),
        std::string::npos)
        << b.Script->Asked[0];
    EXPECT_FALSE(b.Script->Restore);
    test::Replay(*b.Main, test::PaletteOf35);
    b.Main->SettleRecovery();
    EXPECT_EQ(RecoveryFiles(r.data, "").size(), 2u);
    b.Script->Unsaved = {UserDialogs::Unsaved::Discard};
    EXPECT_TRUE(b.Main->close());
  }
  ASSERT_TRUE(AwaitRecovery(r.data, edits, a)) << "A's file is the one left";
  a.Kill();

  test::FileEditor again(r.folder.Image(), folder, r.folder.Folder.Path());
  ASSERT_TRUE(again.Script->Restore);
  again.Script->Restore(true);
  EXPECT_EQ(ChangedBytes(test::FileBytes(r.folder.Image()), again.Prog().RomImage.Bytes()), edits);
}

}  // namespace
}  // namespace kstv
