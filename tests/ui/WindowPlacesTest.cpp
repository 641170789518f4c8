// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows appear: first places beside the main window, places
// remembered across runs (in a settings file of the test's own), the keys that
// close a tool window, the menu's mnemonics, the main window's minimise box.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "shell/KSTV_Main.h"
#include "shell/WindowPlaces.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

using test::DemoEditor;

constexpr const char* ToolWindows[] = {"SBDSpecial", "TileTable", "TSATable",
                                       "EnemEd",     "PalChart",  "DumpRes"};

// The settings of one user, in a folder of the test's own: each run opens them anew.
class SettingsFolder {
 public:
  std::unique_ptr<QSettings> Open() const {
    return std::make_unique<QSettings>(dir_.filePath("kestrova.conf"), QSettings::IniFormat);
  }

 private:
  QTemporaryDir dir_;
};

// One run of the editor on the demo data, shown, with its places in settings.
struct EditorRun {
  DemoEditor Editor;
  KSTV_Main& Main = *Editor.Main;

  explicit EditorRun(const SettingsFolder& settings, QPoint mainAt = {40, 40}) {
    Main.move(mainAt);
    Main.RememberPlaces(settings.Open());
    Main.show();
  }
  QWidget& Open(const char* name) {
    EXPECT_TRUE(Main.OpenWindow(name)) << name;
    QWidget* window = Main.ExistingWindow(name);
    EXPECT_TRUE(window && window->isVisible()) << name;
    return *window;
  }
};

QRect Available(const QWidget& w) { return w.screen()->availableGeometry(); }

TEST(WindowPlaces, FirstPlacesLieBesideTheMainWindowInsideTheScreenEachItsOwn) {
  const SettingsFolder settings;
  EditorRun run(settings);
  std::vector<QRect> placed;
  for (const char* name : ToolWindows) {
    SCOPED_TRACE(name);
    QWidget& w = run.Open(name);
    const QRect frame = w.frameGeometry();
    EXPECT_FALSE(frame.intersects(run.Main.frameGeometry()));
    EXPECT_TRUE(Available(w).contains(frame));
    for (const QRect& other : placed) EXPECT_NE(frame.topLeft(), other.topLeft());
    placed.push_back(frame);
  }
  EXPECT_TRUE(run.Editor.Failures.empty());
}

TEST(WindowPlaces, BesideTheMainWindowRightLeftOrBelowWhereverThereIsRoom) {
  const QRect screen(0, 0, 1000, 800);
  const QSize size(300, 200);
  struct Case {
    const char* Label;
    QRect Main;
    std::vector<QPoint> Taken;
    QPoint Expected;
  };
  const Case cases[] = {
      {"to its right, tops aligned", {100, 50, 312, 208}, {}, {420, 50}},
      {"the third a cascade of two steps further",
       {100, 50, 312, 208},
       {{420, 50}, {444, 74}},
       {468, 98}},
      {"slid up where it would reach below the screen", {100, 700, 312, 80}, {}, {420, 600}},
      {"no room on the right: to its left", {600, 50, 312, 208}, {}, {292, 50}},
      {"the left side cascades leftwards", {600, 50, 312, 208}, {{292, 50}}, {268, 74}},
      {"its right side taken, its left too narrow: below",
       {300, 50, 312, 208},
       {{620, 50}, {644, 74}, {668, 98}, {692, 122}},
       {300, 266}},
      {"no room on either side: below", {300, 50, 500, 208}, {}, {300, 266}},
      {"no room on the sides nor below: above", {300, 500, 500, 208}, {}, {300, 292}},
      {"no room but below, moved up to it", {250, 200, 500, 400}, {}, {250, 600}},
      {"no room anywhere: inside the screen, covering least of it",
       {250, 150, 500, 500},
       {},
       {700, 150}},
  };
  for (const Case& c : cases) {
    const QPoint place = WindowPlaces::BesidePlace(c.Main, size, screen, c.Taken);
    const QRect r(place, size);
    EXPECT_EQ(place, c.Expected) << c.Label;
    EXPECT_TRUE(screen.contains(r)) << c.Label;
  }
}

TEST(WindowPlaces, APlaceIsRememberedAcrossRunsAndRestoredOnlyWhereItStillFits) {
  const SettingsFolder settings;
  const QPoint tiles(430, 350), main(60, 70);
  {
    EditorRun first(settings);
    QWidget& w = first.Open("TileTable");
    w.move(tiles);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);  // closes it, remembering where it was
    EXPECT_EQ(first.Main.ExistingWindow("TileTable"), nullptr);
    // Opened again in the same run it comes back there.
    EXPECT_EQ(first.Open("TileTable").pos(), tiles);
    first.Main.move(main);
    first.Main.close();  // the main window's place, and the open windows'
  }
  // A place on no screen any longer, as after a change of monitors.
  settings.Open()->setValue("windows/TSATable/pos", QPoint(5000, 5000));

  EditorRun second(settings, {0, 0});
  EXPECT_EQ(second.Main.pos(), main);
  EXPECT_EQ(second.Open("TileTable").pos(), tiles);
  QWidget& tsa = second.Open("TSATable");
  EXPECT_FALSE(tsa.frameGeometry().intersects(second.Main.frameGeometry()));
  EXPECT_TRUE(Available(tsa).contains(tsa.frameGeometry()));
}

TEST(WindowPlaces, EscAndCtrlWCloseEachToolWindowNotTheMainWindow) {
  const SettingsFolder settings;
  EditorRun run(settings);
  for (const char* name : ToolWindows) {
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
      SCOPED_TRACE(std::string(name) + " " + QKeySequence(keys).toString().toStdString());
      QWidget& w = run.Open(name);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      QWidget* focus = w.focusWidget() ? w.focusWidget() : &w;
      QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
      EXPECT_EQ(run.Main.ExistingWindow(name), nullptr);
    }
  }
  QTest::keyClick(&run.Main, Qt::Key_Escape);
  EXPECT_TRUE(run.Main.isVisible());
}

TEST(WindowPlaces, AltLOpensTheLevelEditorMenuWhoseLettersChooseItsItems) {
  const SettingsFolder settings;
  EditorRun run(settings);
  run.Main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&run.Main));
  auto* menu = run.Main.findChild<QMenu*>("Menu_View");
  ASSERT_TRUE(menu);
  QTest::keyClick(&run.Main, Qt::Key_L, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  QTest::keyClick(menu, Qt::Key_T);
  EXPECT_FALSE(menu->isVisible());
  QWidget* tiles = run.Main.ExistingWindow("TileTable");
  ASSERT_TRUE(tiles);
  EXPECT_TRUE(tiles->isVisible());
  // Each item's letter is its own.
  QString letters;
  for (QAction* action : menu->actions()) {
    const QString text = action->text();
    if (action->isSeparator()) continue;
    const qsizetype amp = text.indexOf('&');
    ASSERT_GE(amp, 0) << text.toStdString();
    EXPECT_FALSE(letters.contains(text[amp + 1].toLower())) << text.toStdString();
    letters += text[amp + 1].toLower();
  }
}

TEST(WindowPlaces, TheMainWindowCanBeMinimisedKeepingItsSize) {
  const SettingsFolder settings;
  EditorRun run(settings);
  const QSize size = run.Main.size();
  EXPECT_TRUE(run.Main.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(run.Main.windowFlags() & Qt::WindowMaximizeButtonHint);
  run.Main.showMinimized();
  EXPECT_TRUE(run.Main.isMinimized());
  run.Main.showNormal();
  EXPECT_EQ(run.Main.size(), size);
}

}  // namespace
}  // namespace kstv
