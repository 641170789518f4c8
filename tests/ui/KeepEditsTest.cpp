// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost on close or on opening another image: the unsaved-edits
// question, Cancel keeping the editor as it was, Discard removing the
// recovery file, and another image as a fresh start.
#include <gtest/gtest.h>

#include <QAction>

#include "game/Program.h"
#include "game/RecoveryFolder.h"
#include "platform/PrintedText.h"
#include "tests/ui/EditSessions.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using Answer = UserDialogs::Unsaved;

struct Session {
  test::DemoFolder folder;
  test::FileEditor editor{folder};
  KSTV_Main& main = *editor.Main;
  test::DialogScript& script = *editor.Script;

  Session() { main.show(); }
  fs::path RecoveryFile() {
    main.SettleRecovery();
    return main.RecoveryFile();
  }
  std::vector<uint8_t> Bytes() {
    return {main.Prog().RomImage.Bytes().begin(), main.Prog().RomImage.Bytes().end()};
  }
};

TEST(KeepEdits, ClosingWithUnsavedEditsAsksAndCancelKeepsTheEditorOpenWithItsEdits) {
  Session s;
  EXPECT_TRUE(s.main.close()) << "no edits, no question";
  EXPECT_TRUE(s.script.Asked.empty());
  s.main.show();

  test::Replay(s.main, test::PaletteOf21);
  const std::vector<uint8_t> edited = s.Bytes();
  ASSERT_TRUE(fs::exists(s.RecoveryFile()));
  // Cancel, and Save whose file dialog is cancelled: the editor stays.
  s.script.Unsaved = {Answer::Cancel, Answer::Save};
  EXPECT_FALSE(s.main.close());
  EXPECT_FALSE(s.main.close());
  EXPECT_EQ(s.script.Asked.front(), "unsaved: velbrand.nes closing");
  EXPECT_TRUE(s.main.isVisible());
  EXPECT_NE(s.main.ExistingWindow("TSATable"), nullptr);
  EXPECT_EQ(s.Bytes(), edited);
  EXPECT_TRUE(s.main.isWindowModified());
  EXPECT_TRUE(fs::exists(s.RecoveryFile()));

  s.script.Unsaved = {Answer::Discard};
  EXPECT_TRUE(s.main.close());
  EXPECT_FALSE(fs::exists(s.RecoveryFile()));
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(KeepEdits, AnotherImageIsAFreshStartAfterTheQuestion) {
  Session s;
  test::Replay(s.main, std::string(test::PaletteOf21) + test::DragEnemy3);
  Program* first = &s.main.Prog();
  const fs::path firstRecovery = s.RecoveryFile();
  // Another image, alone in its folder: its config and palette are the program folder's.
  const test::ScratchFolder other;
  std::vector<uint8_t> image = test::FileBytes(s.folder.Image());
  image[100] ^= 0xFF;
  test::WriteBytes(other / "other game.nes", image);

  s.script.Files = {other / "other game.nes"};
  s.script.Unsaved = {Answer::Cancel};
  s.main.findChild<QAction*>("File_Open")->trigger();
  EXPECT_EQ(&s.main.Prog(), first);
  EXPECT_NE(s.main.ExistingWindow("TSATable"), nullptr);

  s.script.Files = {other / "other game.nes"};
  s.script.Unsaved = {Answer::Discard};
  s.main.findChild<QAction*>("File_Open")->trigger();
  Program& fresh = s.main.Prog();
  EXPECT_EQ(fresh.RomImage.Bytes()[100], image[100]);
  EXPECT_EQ(fresh.Folder, s.folder.Folder.Path());  // where its config lies, and the dump goes
  EXPECT_EQ(s.main.ExistingWindow("TSATable"), nullptr);
  EXPECT_EQ(fresh.RomImage.History().UndoStep(), nullptr);
  EXPECT_FALSE(s.main.isWindowModified());
  EXPECT_EQ(s.main.findChild<platform::PrintedText*>("Listing")->Lines().size(),
            fresh.Listing.size());
  EXPECT_FALSE(fs::exists(firstRecovery));

  // An image that cannot be read is a message; the session stays as it was.
  const size_t asked = s.script.Asked.size();
  s.script.Files = {other / "missing.nes"};
  s.main.findChild<QAction*>("File_Open")->trigger();
  ASSERT_EQ(s.editor.Failures.size(), 1u);
  EXPECT_NE(s.editor.Failures[0].find("missing.nes\": the file is missing"), std::string::npos)
      << s.editor.Failures[0];
  EXPECT_EQ(&s.main.Prog(), &fresh);
  EXPECT_EQ(s.script.Asked.size(), asked + 1);  // the file dialog only
}

}  // namespace
}  // namespace kstv
