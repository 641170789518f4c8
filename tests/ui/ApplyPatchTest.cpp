// SPDX-License-Identifier: GPL-3.0-or-later
// "Export BPS Patch…" and "Apply Patch…": the patch of a session applied to
// the image as opened gives that session's image as one step, Undo gives the
// image back byte for byte, and a BPS made for another image changes nothing.
#include <gtest/gtest.h>

#include <QAction>

#include "game/BpsPatch.h"
#include "game/IpsPatch.h"
#include "game/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/EditSessions.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

// Runs the editor on its own demo folder and drives it through its menu actions, with the dialogs'
// file choices scripted beforehand. The tests compare whole copies of the image taken before and
// after edits, patches, Undo and Redo. Each patch file goes into the script's Files before the
// action that asks for it is triggered.
struct Session {
  // Declared first because the editor is built from it, and so destroyed after the editor.
  test::DemoFolder folder;
  test::FileEditor editor{folder};
  KSTV_Main& main = *editor.Main;
  test::DialogScript& script = *editor.Script;
  Program& program = editor.Prog();

  // The name must be that of an existing action, since findChild gives null for others.
  void Trigger(const char* action) { main.findChild<QAction*>(action)->trigger(); }
  std::vector<uint8_t> Image() const {
    return {program.RomImage.Bytes().begin(), program.RomImage.Bytes().end()};
  }
};

TEST(ApplyPatch, ASessionsPatchesApplyAsOneStepThatUndoTakesBack) {
  Session s;
  const std::vector<uint8_t> original = s.Image();
  test::Replay(s.main, std::string(test::PaletteOf21) + test::DragEnemy3);
  const std::vector<uint8_t> edited = s.Image();
  // Without a real difference the comparisons below would hold even if the patches did nothing.
  ASSERT_NE(edited, original);
  const fs::path bps = s.folder.Folder / "hack.bps", ips = s.folder.Folder / "hack.ips";
  // Same order as the two exports below, BPS first.
  s.script.Files = {bps, ips};
  s.Trigger("File_ExportBps");
  s.Trigger("File_ExportIps");
  EXPECT_EQ(ApplyBps(original, FileBytes(bps)), edited);

  for (const fs::path& patch : {bps, ips}) {
    SCOPED_TRACE(patch.filename().string());
    // The first round takes back the replayed edits, the second the applied step that the first
    // round's Redo left in place.
    while (s.program.RomImage.Undo()) {
    }
    ASSERT_EQ(s.Image(), original);
    s.script.Files = {patch};
    s.Trigger("File_ApplyPatch");
    EXPECT_EQ(s.Image(), edited);
    ASSERT_NE(s.program.RomImage.History().UndoStep(), nullptr);
    EXPECT_EQ(s.program.RomImage.History().UndoStep()->Name, "Apply " + patch.filename().string());
    s.Trigger("Edit_Undo");
    EXPECT_EQ(s.Image(), original);
    s.Trigger("Edit_Redo");
    EXPECT_EQ(s.Image(), edited);
  }
}

TEST(ApplyPatch, ABpsOfTheOpenedImageLandsOnLaterEditsOneOfAnotherIsRefused) {
  Session s;
  const std::vector<uint8_t> original = s.Image();
  std::vector<uint8_t> hack = original, other = original;
  // The patch changes this one byte, and the replayed palette edit must survive next to it.
  hack[0x9000] ^= 0x5A;
  // One differing source byte is enough, as a BPS carries a checksum of the image it was made
  // from.
  other[0x9001] ^= 1;
  const fs::path mine = s.folder.Folder / "mine.bps", theirs = s.folder.Folder / "theirs.bps";
  test::WriteBytes(mine, BpsPatch(original, hack, ""));
  test::WriteBytes(theirs, BpsPatch(other, hack, ""));

  test::Replay(s.main, test::PaletteOf21);
  // Taken before the patch: the session's edit plus the patch's byte, not the patch's whole target
  // image.
  std::vector<uint8_t> expected = s.Image();
  expected[0x9000] = hack[0x9000];
  s.script.Files = {mine, theirs};
  s.Trigger("File_ApplyPatch");
  EXPECT_EQ(s.Image(), expected);

  s.Trigger("File_ApplyPatch");
  EXPECT_EQ(s.Image(), expected);
  ASSERT_FALSE(s.editor.Failures.empty());
  EXPECT_NE(s.editor.Failures.back().find("theirs.bps"), std::string::npos);
  EXPECT_NE(s.editor.Failures.back().find("for another image"), std::string::npos);
  // The refused patch added no step of its own, so the last one is still the first patch's.
  EXPECT_EQ(s.program.RomImage.History().UndoStep()->Name, "Apply mine.bps");
}

}  // namespace
}  // namespace kstv
