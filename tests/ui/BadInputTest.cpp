// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on bad folders: a start-up failure comes out of StartProgram or
// Load as one error naming the file or the position; a later one reaches the
// guard's sink once, and the editor goes on. Nothing is ever written.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "config/Errors.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "shell/KSTV_Main.h"
#include "tests/ui/BadInputs.h"
#include "windows/EnemEd.h"
#include "windows/TSATable.h"

namespace kstv {
namespace {

using test::BadInput;
using test::LaterStep;

void ExpectSays(const std::string& message, const BadInput& input,
                const std::filesystem::path& folder) {
  EXPECT_EQ(test::MissingParts(message, input, folder), "") << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The step after start-up, through the controls' own connections.
void RunLaterStep(KSTV_Main& main, LaterStep step) {
  if (step == LaterStep::Screen11) {
    main.EnemEdWnd().findChild<QScrollBar*>("ScrnScroll")->setValue(test::LaterScreen);
    return;
  }
  auto* timer = main.findChild<QTimer*>("PalAnimT");
  main.StartPalAnimT();
  // Each timeout as the timer gives it; it stops itself at its first failure.
  for (int t = 0; t < test::PaletteTicks && timer->isActive(); ++t)
    QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_FALSE(timer->isActive());
}

TEST(BadInput, StartUpStopsWithOneErrorAndLaterFailuresAreReportedOnceAndTheEditorGoesOn) {
  for (const BadInput& input : test::BadInputs()) {
    SCOPED_TRACE(input.Label);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    test::WriteBadInput(input, folder);
    const auto before = test::FolderDigest(folder);
    std::vector<std::string> failures;
    const auto sink = [&](const std::string& m) { failures.push_back(m); };

    if (input.Step == LaterStep::None) {
      std::string message;
      try {
        KSTV_Main main(StartProgram(folder), sink);
        main.Load();
      } catch (const KstvError& e) {
        message = e.what();
      }
      ExpectSays(message, input, folder);
      EXPECT_TRUE(failures.empty());
    } else {
      KSTV_Main main(StartProgram(folder), sink);
      main.Load();
      ASSERT_TRUE(failures.empty()) << failures[0];
      RunLaterStep(main, input.Step);
      ASSERT_EQ(failures.size(), 1u);
      ExpectSays(failures[0], input, folder);
      // The editor goes on: the windows redraw and a block takes a palette.
      Program& p = main.Prog();
      main.View_TT_Click();
      main.View_SBDS_Click();
      const RomPos block0 = LevelOf(p).Value(LevelEntry::BlockAttributes);
      const int palette = (p.RomImage.At(block0, "block 0's attributes") + 1) & 3;
      main.TSATableWnd().PalPicMouseDown(1, 0, 5, 16 * palette + 4);
      EXPECT_EQ(p.RomImage.At(block0, "block 0's attributes") & 0x0F, palette);
      if (input.Step == LaterStep::Screen11) {  // the broken enemy is listed with the others
        EXPECT_EQ(main.EnemEdWnd().findChild<QListWidget*>("List1")->count(), 3);
      }
      EXPECT_EQ(failures.size(), 1u);
    }
    EXPECT_EQ(test::FolderDigest(folder), before);
  }
}

}  // namespace
}  // namespace kstv
