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

#include "shell/FirstPlaces.h"
#include "shell/KSTV_Main.h"
#include "shell/WindowPlaces.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

using test::DemoEditor;

// The windows of the design; the Level Map, sized by the user, takes what room
// they leave.
constexpr const char* ToolWindows[] = {"SBDSpecial", "TileTable", "TSATable",
                                       "EnemEd",     "PalChart",  "DumpRes"};

// The settings of one user, in a folder of the test's own: each run opens them anew.
class SettingsFolder {
 public:
  // Every call makes a new QSettings on the same path, so what one run wrote is what the next one
  // reads. The caller owns it, and destroying it writes pending changes to the file.
  std::unique_ptr<QSettings> Open() const {
    return std::make_unique<QSettings>(dir_.filePath("kestrova.conf"), QSettings::IniFormat);
  }

 private:
  // The folder is deleted with this object, so each test declares its SettingsFolder before the
  // runs that use it.
  QTemporaryDir dir_;
};

// One run of the editor on the demo data, shown, with its places in settings.
struct EditorRun {
  // Must stay declared before Main: members are initialised in this order, and the reference is
  // taken from the editor built here.
  DemoEditor Editor;
  KSTV_Main& Main = *Editor.Main;

  // mainAt is set before RememberPlaces, so a remembered place replaces it and a first run keeps
  // it. The restore test relies on this: its second run starts at (0, 0) yet must end up at (60,
  // 70).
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

// The available geometry leaves out space the desktop reserves, such as task bars, so it can be
// smaller than the screen.
QRect Available(const QWidget& w) { return w.screen()->availableGeometry(); }

// Run on a 1920 x 1080 screen (ctest's WindowPlaces.Wide, the offscreen
// platform's configfile): the six windows opened one by one, shown, none
// covering another or the main window; "Arrange Windows" brings moved ones back.
TEST(WindowPlacesWide, TheSixToolWindowsCoverNeitherEachOtherNorTheMainWindow) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  if (avail.width() < 1920 || avail.height() < 1000) GTEST_SKIP() << "needs a 1920 x 1080 screen";
  const SettingsFolder settings;
  for (const QPoint mainAt : {QPoint(40, 40), QPoint(800, 420)}) {
    SCOPED_TRACE(mainAt.x());
    EditorRun run(settings, mainAt);
    std::vector<QRect> frames{run.Main.frameGeometry()};
    for (const char* name : ToolWindows) {
      SCOPED_TRACE(name);
      const QRect frame = run.Open(name).frameGeometry();
      EXPECT_TRUE(avail.contains(frame));
      for (const QRect& other : frames)
        EXPECT_FALSE(frame.intersects(other))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " covers " << other.x() << "," << other.y() << " " << other.width() << "x"
            << other.height();
      frames.push_back(frame);
    }
    // Piled up on the main window, then arranged: apart again.
    for (const char* name : ToolWindows) run.Main.ExistingWindow(name)->move(mainAt);
    run.Main.findChild<QAction*>("View_Arrange")->trigger();
    std::vector<QRect> arranged{run.Main.frameGeometry()};
    for (const char* name : ToolWindows) {
      SCOPED_TRACE(std::string("arranged ") + name);
      const QRect frame = run.Main.ExistingWindow(name)->frameGeometry();
      EXPECT_TRUE(avail.contains(frame));
      for (const QRect& other : arranged) EXPECT_FALSE(frame.intersects(other));
      arranged.push_back(frame);
    }
    for (const char* name : ToolWindows) run.Main.ExistingWindow(name)->close();
    // Closed at the first places, nothing is remembered elsewhere for the next run.
    settings.Open()->clear();
    EXPECT_TRUE(run.Editor.Failures.empty());
  }
}

TEST(WindowPlaces, FirstPlacesRightThenLeftThenBelowLargestFirst) {
  const QRect screen(0, 0, 1000, 800);
  struct Case {
    const char* Label;
    QRect Main;
    std::vector<QSize> Sizes;
    std::vector<QPoint> Expected;
  };
  const Case cases[] = {
      {"to its right, tops aligned", {100, 50, 312, 208}, {{300, 200}}, {{420, 50}}},
      {"the larger first beside it, the smaller below that one",
       {100, 50, 312, 208},
       {{300, 200}, {400, 300}},
       {{420, 358}, {420, 50}}},
      {"slid up where it would reach below the screen",
       {100, 700, 312, 80},
       {{300, 200}},
       {{420, 600}}},
      {"no room on the right: to its left", {600, 50, 312, 208}, {{300, 200}}, {{292, 50}}},
      {"no room on either side: below", {250, 50, 500, 208}, {{300, 200}}, {{250, 266}}},
      {"no room on the sides nor below: above", {250, 500, 500, 208}, {{300, 200}}, {{250, 292}}},
      {"no room anywhere: inside the screen, covering least, the main window's menu bar free",
       {150, 150, 700, 500},
       {{300, 200}},
       {{0, 600}}},
  };
  for (const Case& c : cases) {
    const std::vector<QPoint> places = FirstPlaces(c.Main, c.Sizes, screen);
    EXPECT_EQ(places, c.Expected) << c.Label;
    for (size_t i = 0; i < places.size(); ++i)
      EXPECT_TRUE(screen.contains(QRect(places[i], c.Sizes[i]))) << c.Label;
  }
}

// The six tool windows' outer sizes, and a main window wherever the system
// may put it on a 1920 x 1080 screen: none covers another or the main window.
TEST(WindowPlaces, SixWindowsPackAroundTheMainWindowOnAWideScreen) {
  const QRect screen(0, 0, 1920, 1050);  // less a panel
  const std::vector<QSize> sizes{{265, 284}, {407, 273}, {625, 465},
                                 {554, 491}, {282, 272}, {455, 385}};
  for (const QPoint at : {QPoint(0, 0), QPoint(804, 400), QPoint(1600, 0), QPoint(0, 830),
                          QPoint(1600, 830), QPoint(300, 300)}) {
    SCOPED_TRACE(at.x());
    SCOPED_TRACE(at.y());
    std::vector<QRect> frames{QRect(at, QSize(318, 230))};
    const std::vector<QPoint> places = FirstPlaces(frames.front(), sizes, screen);
    for (size_t i = 0; i < sizes.size(); ++i) frames.emplace_back(places[i], sizes[i]);
    for (size_t i = 1; i < frames.size(); ++i) {
      EXPECT_TRUE(screen.contains(frames[i])) << i;
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " " << j;
    }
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
  // A place on no screen any longer, as after a change of monitors; and one
  // kept at another scale, which fits but is not this scale's.
  settings.Open()->setValue(WindowPlaces::PlaceKey("TSATable"), QPoint(5000, 5000));
  QString otherScale = WindowPlaces::PlaceKey("TSATable");
  otherScale.replace("@100/", "@200/");
  ASSERT_NE(otherScale, WindowPlaces::PlaceKey("TSATable"));
  const QPoint fits(3, 4);
  settings.Open()->setValue(otherScale, fits);

  EditorRun second(settings, {0, 0});
  EXPECT_EQ(second.Main.pos(), main);
  EXPECT_EQ(second.Open("TileTable").pos(), tiles);
  QWidget& tsa = second.Open("TSATable");
  EXPECT_NE(tsa.pos(), fits);
  EXPECT_FALSE(tsa.frameGeometry().intersects(second.Main.frameGeometry()));
  EXPECT_TRUE(Available(tsa).contains(tsa.frameGeometry()));
}

// The Level Map, which the user sizes: its size comes back with its place, in
// the run and in the next; the designed windows' first places are planned
// without it.
TEST(WindowPlaces, TheLevelMapKeepsItsSizeWithItsPlace) {
  const SettingsFolder settings;
  const QRect kept(60, 50, 600, 420);  // on the smallest screen the tests run on
  {
    EditorRun first(settings);
    QWidget& tiles = first.Open("TileTable");
    const QPoint tilesFirst = tiles.pos();
    QTest::keyClick(&tiles, Qt::Key_Escape);
    settings.Open()->remove(WindowPlaces::PlaceKey("TileTable"));
    QWidget& map = first.Open("LevelMap");
    map.resize(kept.size());
    map.move(kept.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    QTest::keyClick(&map, Qt::Key_Escape);
    EXPECT_EQ(first.Main.ExistingWindow("LevelMap"), nullptr);
    const auto Kept = [&](const QWidget& w) {
      EXPECT_EQ(w.pos(), kept.topLeft());
      EXPECT_EQ(w.size(), kept.size());
    };
    Kept(first.Open("LevelMap"));
    first.Main.findChild<QAction*>("View_LevelMap")->trigger();  // open already: stays
    Kept(*first.Main.ExistingWindow("LevelMap"));
    first.Main.ExistingWindow("LevelMap")->close();
    EXPECT_EQ(first.Open("TileTable").pos(), tilesFirst) << "planned as before the map existed";
    first.Main.close();
  }
  EditorRun second(settings);
  QWidget& map = second.Open("LevelMap");
  EXPECT_EQ(map.pos(), kept.topLeft());
  EXPECT_EQ(map.size(), kept.size());
}

TEST(WindowPlaces, EscAndCtrlWCloseEachToolWindowNotTheMainWindow) {
  const SettingsFolder settings;
  EditorRun run(settings);
  std::vector<const char*> windows(std::begin(ToolWindows), std::end(ToolWindows));
  windows.push_back("LevelMap");
  for (const char* name : windows) {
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
  // Sent to the menu, since an open popup receives the keyboard.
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
    // Compared in lower case, because a mnemonic answers to its letter in either case.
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
