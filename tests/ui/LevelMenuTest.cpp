// SPDX-License-Identifier: GPL-3.0-or-later
// The Level menu with its real keys on shown windows: a new level is a start
// on the edited image, the windows that were shown open again where they
// were, the edits and the history stay, and a level that cannot start leaves
// the editor as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "tests/support/SpoiledDemo.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

// The windows a test opens, and the picture of each it looks at, with the
// export tool's name for that picture on screen 0.
struct Shown {
  const char* Window;
  const char* Picture;
  const char* View;
};
constexpr Shown ShownPictures[] = {
    {"TileTable", "pic1", "tile-table"},
    {"TSATable", "tsapic", "tsa-blocks"},
    {"EnemEd", "ScreenPic", "enemy-screen:0"},
};

using Pictures = std::map<std::string, std::vector<uint32_t>>;

struct LevelEditor {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  Program& p = editor.Prog();

  explicit LevelEditor(const DemoFiles& demo = MakeDemoFiles()) : editor(demo) {
    main.show();
    for (const Shown& s : ShownPictures) main.OpenWindow(s.Window);
    // Moved from its first place: the place it is given back is the one it had.
    // (A step towards the screen's middle: first places may lie at its edges.)
    QWidget& tsa = *main.ExistingWindow("TSATable");
    const QPoint middle = tsa.screen()->availableGeometry().center();
    const QPoint at = tsa.frameGeometry().center();
    tsa.move(tsa.pos() + QPoint(at.x() < middle.x() ? 37 : -37, at.y() < middle.y() ? 23 : -23));
  }
  QWidget& Window(const char* name) { return *main.ExistingWindow(name); }
  platform::PictureBox& Picture(const Shown& s) {
    return *Window(s.Window).findChild<platform::PictureBox*>(s.Picture);
  }
  // The pictures' RGB, by window.
  Pictures Rgb() {
    Pictures rgb;
    for (const Shown& s : ShownPictures) {
      const ImageBitmap image = Picture(s).PersistentImage();
      std::vector<uint32_t>& pixels = rgb[s.Window];
      for (uint32_t pixel : image.Bits) pixels.push_back(pixel & 0xFFFFFF);
    }
    return rgb;
  }
  std::map<std::string, QPoint> Places() {
    std::map<std::string, QPoint> places;
    for (const Shown& s : ShownPictures) places[s.Window] = Window(s.Window).pos();
    return places;
  }
  // A key with Ctrl, from the main window as the user gives it.
  void Key(Qt::Key key) {
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, key, Qt::ControlModifier);
  }
  int CheckedLevel() {
    for (int level = 0; level < 3; ++level)
      if (main.LevelAction(level).isChecked()) return level;
    return -1;
  }
  void Scroll(int screen) {
    Window("EnemEd").findChild<QScrollBar*>("ScrnScroll")->setValue(screen);
  }
  std::string Failures() {
    std::string all;
    for (const std::string& f : editor.Failures) all += f + "\n";
    return all;
  }
};

TEST(LevelMenu, Level1AndBackShowsLevel0AsBeforeWithTheEditOfLevel1KeptAndUndoable) {
  LevelEditor s;
  const Pictures level0 = s.Rgb();
  const std::map<std::string, QPoint> places = s.Places();
  const QWidget* tsaBefore = &s.Window("TSATable");
  EXPECT_EQ(s.CheckedLevel(), 0);
  s.Scroll(2);

  s.Key(Qt::Key_2);
  ASSERT_EQ(s.p.Level.CurLevel, 1) << s.Failures();
  EXPECT_EQ(s.CheckedLevel(), 1);
  EXPECT_EQ(s.p.CurScreen, 0);
  EXPECT_NE(&s.Window("TSATable"), tsaBefore);  // closed and opened again
  for (const Shown& shown : ShownPictures)
    EXPECT_TRUE(s.Window(shown.Window).isVisible()) << shown.Window;
  EXPECT_EQ(s.main.ExistingWindow("SBDSpecial"), nullptr);  // it was not shown
  EXPECT_EQ(s.Places(), places);
  const Pictures level1 = s.Rgb();
  for (const Shown& shown : ShownPictures)
    EXPECT_NE(level1.at(shown.Window), level0.at(shown.Window)) << shown.Window;

  // An enemy of level 1 given X 0x3A by typing.
  auto* xtb = s.Window("EnemEd").findChild<QLineEdit*>("XTB");
  const RomPos x0 = LevelOf(s.p).Position(LevelEntry::EnemyXs, 0);
  const uint8_t stored = s.p.RomImage.At(x0, "test");
  ASSERT_NE(stored, 0x3A);
  xtb->selectAll();
  QTest::keyClicks(xtb, "3A");
  QTest::keyClick(xtb, Qt::Key_Return);
  ASSERT_EQ(s.p.RomImage.At(x0, "test"), 0x3A);
  EXPECT_NE(s.Rgb().at("EnemEd"), level1.at("EnemEd"));

  s.Key(Qt::Key_1);
  EXPECT_EQ(s.p.Level.CurLevel, 0);
  EXPECT_EQ(s.CheckedLevel(), 0);
  EXPECT_EQ(s.Rgb(), level0);
  EXPECT_EQ(s.Places(), places);
  EXPECT_EQ(s.p.RomImage.At(x0, "test"), 0x3A);
  auto* undo = s.main.findChild<QAction*>("Edit_Undo");
  EXPECT_EQ(undo->text(), "&Undo Enemy 0 X");
  s.Key(Qt::Key_Z);
  EXPECT_EQ(s.p.RomImage.At(x0, "test"), stored);
  EXPECT_EQ(s.Rgb(), level0);
  EXPECT_FALSE(s.main.isWindowModified());
  EXPECT_TRUE(s.editor.Failures.empty()) << s.Failures();
}

TEST(LevelMenu, TheExportToolsLevel1IsTheEditorsLevel1) {
  LevelEditor s;
  s.Key(Qt::Key_2);
  ASSERT_EQ(s.p.Level.CurLevel, 1) << s.Failures();
  const Pictures shown = s.Rgb();
  const test::ExportFolder folder;
  for (const Shown& picture : ShownPictures) {
    SCOPED_TRACE(picture.View);
    const std::string png = (folder.Path() / "view.png").string();
    const test::ExportRun run = folder.Run({"--level", "1", "view", picture.View, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> rgb;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) rgb.push_back(image.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(rgb, shown.at(picture.Window));
  }
}

TEST(LevelMenu, ALevelWhoseTablesLieOutsideLeavesTheEditorOnItsLevelWithOneMessage) {
  struct Case {
    const char* Label;
    const char* From;
    const char* To;
  };
  // Level 1's lines: the bank byte its start reads, the screen table its first
  // screen update reads.
  const Case cases[] = {
      {"bank byte", "!302 / entry 26", "!FFFFF / entry 26"},
      {"screen table", "!D00 / entry 7: screen table: layout per screen /\n!380",
       "!FFFFF / entry 7 /\n!380"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    DemoFiles demo = MakeDemoFiles();
    test::ReplaceInConfig(demo, c.From, c.To);
    LevelEditor s(demo);
    ASSERT_TRUE(s.editor.Failures.empty()) << s.Failures();
    s.Scroll(2);
    const Pictures before = s.Rgb();
    const QWidget* tsa = &s.Window("TSATable");

    s.Key(Qt::Key_2);
    ASSERT_EQ(s.editor.Failures.size(), 1u) << s.Failures();
    EXPECT_NE(s.editor.Failures[0].find("level 1"), std::string::npos) << s.Failures();
    EXPECT_NE(s.editor.Failures[0].find("outside"), std::string::npos) << s.Failures();
    EXPECT_EQ(s.p.Level.CurLevel, 0);
    EXPECT_EQ(s.CheckedLevel(), 0);
    EXPECT_EQ(s.p.CurScreen, 2);
    EXPECT_EQ(&s.Window("TSATable"), tsa);  // nothing closed
    EXPECT_EQ(s.Rgb(), before);
  }
}

// Each editing field, set away from its start value before a new level.
struct EditingField {
  const char* Name;
  int& (*Of)(Program&);
};
// clang-format off
const EditingField EditingFields[] = {
    {"CurScreen",    [](Program& p) -> int& { return p.CurScreen; }},
    {"CurEnemy",     [](Program& p) -> int& { return p.CurEnemy; }},
    {"TileSelRow",   [](Program& p) -> int& { return p.TileSelRow; }},
    {"TileSelCol",   [](Program& p) -> int& { return p.TileSelCol; }},
    {"TsaSelRow",    [](Program& p) -> int& { return p.TsaSelRow; }},
    {"TsaSelCol",    [](Program& p) -> int& { return p.TsaSelCol; }},
    {"DumpPage",     [](Program& p) -> int& { return p.DumpPage; }},
    {"DumpMode",     [](Program& p) -> int& { return p.DumpMode; }},
    {"AnimDelay0",   [](Program& p) -> int& { return p.Anim.AnimDelay[0]; }},
    {"AnimDelay3",   [](Program& p) -> int& { return p.Anim.AnimDelay[3]; }},
    {"AnimFrame0",   [](Program& p) -> int& { return p.Anim.AnimFrame[0]; }},
    {"AnimFrame3",   [](Program& p) -> int& { return p.Anim.AnimFrame[3]; }},
};
// clang-format on

class LevelResets : public testing::TestWithParam<EditingField> {};

TEST_P(LevelResets, ANewLevelStartsTheFieldAtZero) {
  LevelEditor s;
  s.main.OpenWindow("DumpRes");
  int& field = GetParam().Of(s.p);
  field = 1;
  s.Key(Qt::Key_2);
  ASSERT_EQ(s.p.Level.CurLevel, 1) << s.Failures();
  EXPECT_EQ(GetParam().Of(s.p), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryField, LevelResets, testing::ValuesIn(EditingFields),
                         [](const testing::TestParamInfo<EditingField>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace kstv
