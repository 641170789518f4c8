// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <algorithm>

#include "game/Enemies.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "platform/UpDown.h"
#include "shell/KSTV_Main.h"
#include "tests/support/EnemyLevel.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "views/EnemyDrawing.h"
#include "windows/EnemEd.h"

namespace kstv {
namespace {

using test::EnemyLevel;
using test::EnemyRow;
using test::PictureMouse;

// Four pieces around the enemy's position, with both flips.
void DefineSquareType(EnemyLevel& level, uint8_t type) {
  // The four pieces differ in both of their bytes, so no two of them are alike. Their offsets are
  // -8 and 0, so the square starts 8 pixels before the position on both axes.
  level.DefineType(
      type, 0, type, type, 0, type,
      {{0x80, 0x00, -8, -8}, {0x81, 0x40, -8, 0}, {0x82, 0x81, 0, -8}, {0x83, 0xC2, 0, 0}});
}

// A level whose type 1 is a square, with enemies.
EnemyLevel SquaresLevel(const std::vector<EnemyRow>& enemies) {
  // A row holds screen, X, Y and type in that order: {5, 0x1A, 0x68, 1} is listed as "1 @ Y=68
  // X=1A". Rows should name type 1, the only type this helper defines.
  EnemyLevel level;
  DefineSquareType(level, 1);
  level.SetEnemies(enemies);
  return level;
}

// The editor started on a level, its failures recorded.
struct Editor {
  // main and failures are references into the TestEditor, so they can bind only because editor is
  // declared, and therefore constructed, before them. Changes to the level belong before this
  // constructor: Take() hands it over and Load() starts the editor on it.
  explicit Editor(EnemyLevel& level)
      : editor(level.Take()), main(editor.Main), failures(editor.Failures) {
    main->Load();
  }
  Program& P() { return main->Prog(); }
  EnemEd& W() { return main->EnemEdWnd(); }
  platform::PictureBox& Pic() { return W().ScreenPic(); }
  QString Box(const char* name) { return W().findChild<QLineEdit*>(name)->text(); }
  QStringList Items() {
    QStringList items;
    auto* list = W().findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  void Scroll(int value) { W().findChild<QScrollBar*>("ScrnScroll")->setValue(value); }
  uint8_t Byte(LevelEntry table, int enemy) {
    return P().RomImage.At(LevelOf(P()).Position(table, enemy), "test");
  }

  // The mouse over the screen picture; a press is released with the next one.
  void Hover(QPointF at) { Mouse().Hover(at); }
  // Dropping the old PictureMouse releases its buttons, so two Press calls in a row are two
  // separate presses. The new one stays in mouse, still pressed, for the Drag or Move that
  // follows.
  void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    mouse.reset();
    Mouse().Press(button, at);
  }
  void Drag(QPointF at) { Mouse().Move(at, Qt::LeftButton); }
  void Move(QPointF at, Qt::MouseButtons held) { Mouse().Move(at, held); }
  PictureMouse& Mouse() {
    if (!mouse) mouse = std::make_unique<PictureMouse>(Pic());
    return *mouse;
  }

  // An enemy drawn onto the screen surface.
  void Draw(int i) {
    Program& p = P();
    DrawEnemy(LevelOf(p), i, p.SurfEnemScreen, p.SurfEnemBack, false);
  }
  // The screen as it should show: the background with every listed enemy drawn.
  SurfacePixels Expected() {
    // Borrows the live surface: its pixels are saved, replaced by the background, drawn over in
    // the order EnemiesOnScreen gives, copied out and put back. Where enemies overlap, that order
    // can decide which pixels remain. The surface is the same after the call as before, so this
    // can be called between the steps of a drag.
    Program& p = P();
    const SurfacePixels shown = p.SurfEnemScreen.Pixels;
    p.SurfEnemScreen.Pixels = p.SurfEnemBack.Pixels;
    for (int i : EnemiesOnScreen(LevelOf(p), p.CurScreen)) Draw(i);
    SurfacePixels expected = p.SurfEnemScreen.Pixels;
    p.SurfEnemScreen.Pixels = shown;
    return expected;
  }

  test::TestEditor editor;
  std::unique_ptr<KSTV_Main>& main;
  std::vector<std::string>& failures;
  std::unique_ptr<PictureMouse> mouse;  // ends (releasing its buttons) before the editor
};

TEST(EnemEd, ControlsAtTheirDesignedPlacesInTableOrder) {
  EnemyLevel level;
  Editor editor(level);
  EnemEd& w = editor.W();
  EXPECT_EQ(w.windowTitle(), "Enemy Editor");
  struct Place {
    const char* Name;
    QRect Rect;  // in the client area, or in Frame1 for the controls inside it
  };
  // Rows follow the order in which findChildren visits the controls, a parent before its children:
  // Frame1 is followed by the controls inside it, CurEnemTB to UpDown6, and only then by List1.
  // Moving a row breaks the order check below even when its rectangle is right.
  const Place places[] = {
      {"ScreenPic", {8, 8, 261, 262}},    {"TilePic", {280, 8, 261, 261}},
      {"PalPic", {272, 288, 276, 61}},    {"ScrnScroll", {32, 272, 233, 17}},
      {"Text1", {8, 272, 25, 19}},        {"Label1", {136, 296, 73, 17}},
      {"UpDown1", {216, 296, 17, 17}},    {"Text2", {232, 296, 33, 19}},
      {"UpDown2", {96, 304, 17, 25}},     {"Frame1", {16, 312, 145, 129}},
      {"CurEnemTB", {48, 0, 33, 19}},     {"Label2", {16, 24, 56, 17}},
      {"TypeTB", {72, 24, 41, 19}},       {"UpDown3", {112, 24, 17, 19}},
      {"Label3", {16, 48, 56, 17}},       {"XTB", {72, 48, 41, 19}},
      {"UpDown4", {112, 48, 17, 19}},     {"Label4", {16, 72, 56, 17}},
      {"YTB", {72, 72, 41, 19}},          {"UpDown5", {112, 72, 17, 19}},
      {"Label5", {16, 96, 56, 17}},       {"ScrTB", {72, 96, 41, 19}},
      {"UpDown6", {112, 96, 17, 19}},     {"List1", {376, 384, 169, 95}},
      {"PCShowCmd", {408, 360, 145, 17}},
  };
  QStringList expectedOrder, order;
  for (const Place& place : places) {
    expectedOrder << place.Name;
    auto* control = w.findChild<QWidget*>(place.Name);
    ASSERT_NE(control, nullptr) << place.Name;
    EXPECT_EQ(control->geometry(), place.Rect) << place.Name;
  }
  for (QWidget* child : w.Client()->findChildren<QWidget*>())
    if (expectedOrder.contains(child->objectName())) order << child->objectName();
  EXPECT_EQ(order, expectedOrder);

  EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(), "Enemy            ");
  EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Screen Preset:");
  const char* labels[] = {"Type", "X Position", "Y Position", "Screen"};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(w.findChild<QLabel*>(QString("Label%1").arg(k + 2))->text(), labels[k]);
  EXPECT_EQ(w.findChild<QPushButton*>("PCShowCmd")->text(), "Palette Chart..");
  EXPECT_EQ(w.findChild<QLineEdit*>("CurEnemTB")->parentWidget()->objectName(), "Frame1");
}

TEST(EnemEd, PaletteChartButtonOpensTheChart) {
  EnemyLevel level;
  Editor editor(level);
  QTest::mouseClick(editor.W().findChild<QPushButton*>("PCShowCmd"), Qt::LeftButton);
  ASSERT_NE(editor.main->ExistingWindow("PalChart"), nullptr);
  EXPECT_TRUE(editor.main->ExistingWindow("PalChart")->isVisible());
  EXPECT_TRUE(editor.failures.empty());
}

TEST(EnemEd, TheFirstScreenIsDrawnWithTheSectionsSpritePalettes) {
  EnemyLevel level;
  Editor editor(level);
  Program& p = editor.P();
  // Entries 72, 76, 80 and 84 begin the groups of four and are Purple. Entry 73 tells the graphics
  // sets apart: NesColor[0x41] here, NesColor[0x49] in set 1.
  for (const Surface* s : {&p.SurfEnemScreen, &p.SurfEnemPal, &p.SurfEnemTile}) {
    for (int e : {72, 76, 80, 84}) EXPECT_EQ(s->Colour(e), Purple) << e;
    EXPECT_EQ(s->Colour(73), p.Colours.NesColor[0x41]);  // set 0, not the level's default 0x21
  }
  // The sheet shows the section's colours: TilePic's first pixel is one of 72..75.
  const uint8_t index = p.SurfEnemTile.Pixels[0];
  ASSERT_GE(index, 72);
  ASSERT_LE(index, 75);
  // A surface pixel is an index while the picture's image holds the colour itself, so the index
  // goes through Colour() first. The mask drops the image's top byte.
  EXPECT_EQ(editor.W().TilePic().PersistentImage().Bits[0] & 0xFFFFFF,
            p.SurfEnemTile.Colour(index));
}

TEST(EnemEd, TheScrollBarChoosesTheScreenAndItsSection) {
  EnemyLevel level = SquaresLevel({{0, 10, 10, 1}, {5, 0x1A, 0x68, 1}, {5, 0x80, 0x90, 1}});
  Editor editor(level);
  auto* scroll = editor.W().findChild<QScrollBar*>("ScrnScroll");
  EXPECT_EQ(scroll->minimum(), 0);
  EXPECT_EQ(scroll->maximum(), 11);
  editor.Scroll(5);
  Program& p = editor.P();
  EXPECT_EQ(p.CurScreen, 5);
  EXPECT_EQ(p.CurSection, 1);
  EXPECT_EQ(p.Level.SprTileAddr[128], EnemyLevel::SpritePage0 + 4 * 1024);
  EXPECT_EQ(p.SurfEnemScreen.Colour(73), p.Colours.NesColor[0x49]);
  EXPECT_EQ(editor.Items(), (QStringList{"1 @ Y=68 X=1A", "1 @ Y=90 X=80"}));
  EXPECT_EQ(p.SurfEnemScreen.Pixels, editor.Expected());
  editor.Scroll(12);
  EXPECT_EQ(p.CurScreen, 11);
  EXPECT_TRUE(editor.failures.empty());
}

TEST(EnemEd, TheScrollBarsMaximumIsTheHighestScreenHeldTo16Bits) {
  // 40000 is more than a signed 16-bit number holds and is cut to 32767; -5 is raised to 0, the
  // bar's minimum.
  const std::pair<int64_t, int> cases[] = {{40000, 32767}, {-5, 0}, {0, 0}};
  for (const auto& [highest, maximum] : cases) {
    EnemyLevel level;
    level.P().Level.LevelPtr[0][16] = highest;
    Editor editor(level);
    EXPECT_EQ(editor.W().findChild<QScrollBar*>("ScrnScroll")->maximum(), maximum) << highest;
  }
}

TEST(EnemEd, TheListAndTheSelectedEnemysBoxes) {
  EnemyLevel level;
  std::vector<EnemyRow> enemies;
  // The screens are not in ascending order: enemy 3, of screen 1, stands after enemy 2, of screen
  // 2. Screen 1 is expected to list nothing, as if the search ended at the first enemy of a later
  // screen, while screen 2 lists enemies 2 and 4. X is 0x10 + screen, hence two rows with X=12.
  for (uint8_t screen : {0, 0, 2, 1, 2, 3})
    enemies.push_back({screen, static_cast<uint8_t>(0x10 + screen), 0x0A, 0x2F});
  level.SetEnemies(enemies);
  level.DefineType(0x2F, 0, 1, 1, 0, 1, {{0, 0, 0, 0}});
  Editor editor(level);
  editor.Scroll(1);
  EXPECT_TRUE(editor.Items().isEmpty());
  editor.Scroll(2);
  EXPECT_EQ(editor.Items(), (QStringList{"2F @ Y=A X=12", "2F @ Y=A X=12"}));
  // Enemy 0, of screen 0, is still the selected one.
  const char* boxes[] = {"CurEnemTB", "TypeTB", "XTB", "YTB", "ScrTB"};
  const char* values[] = {"0", "2F", "10", "A", "0"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(editor.Box(boxes[k]), values[k]) << boxes[k];
}

TEST(EnemEd, HoveringSelectsTheFirstEnemyWithinEightPixels) {
  EnemyLevel level =
      SquaresLevel({{0, 200, 200, 1}, {0, 109, 52, 1}, {0, 108, 52, 1}, {0, 100, 60, 1}});
  Editor editor(level);
  // The reach is 8 pixels on each axis, the limit included. From (100, 60) enemy 1 is 9 to the
  // right and out; enemy 2 is 8 right and 8 up, and in. It wins over enemy 3, exactly under the
  // pointer, because the lower index goes first. From (117, 52) enemy 1 is 8 away and enemy 2 is
  // 9, so the choice changes to 1.
  editor.Hover({100, 60});
  EXPECT_EQ(editor.P().CurEnemy, 2);
  EXPECT_EQ(editor.Box("CurEnemTB"), "2");
  EXPECT_EQ(editor.Box("XTB"), "6C");
  editor.Hover({150, 150});  // nothing in reach: the selection stays
  EXPECT_EQ(editor.P().CurEnemy, 2);
  editor.Hover({117, 52});
  EXPECT_EQ(editor.P().CurEnemy, 1);
}

TEST(EnemEd, ARightClickSnapsToTheEightPixelGrid) {
  EnemyLevel level = SquaresLevel({{0, 0x6D, 0x47, 1}});
  Editor editor(level);
  editor.Hover({0x6D, 0x47});
  // Snapping rounds down by clearing the low three bits: 6D becomes 68 and 47 becomes 40. Rounding
  // to the nearest multiple of 8 would give 70 and 48, so these numbers tell the two apart.
  editor.Press({0x6D, 0x47}, Qt::RightButton);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 0), 0x68);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyYs, 0), 0x40);
  EXPECT_EQ(editor.Items(), QStringList{"1 @ Y=40 X=68"});
  EXPECT_EQ(editor.Box("XTB"), "68");
  EXPECT_EQ(editor.Box("YTB"), "40");
  EXPECT_EQ(editor.P().SurfEnemScreen.Pixels, editor.Expected());
}

TEST(EnemEd, ALeftPressPlacesTheEnemyClampedAndRoundedHalfToEven) {
  EnemyLevel level = SquaresLevel({{0, 50, 50, 1}});
  Editor editor(level);
  editor.Hover({50, 50});
  struct Case {
    QPointF At;
    uint8_t X, Y;
  };
  // Ties go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. Positions outside 0..255 are
  // held to the nearer end, so 300 gives 255 and -5 gives 0. The last case leaves 12 and 10, the C
  // and A read from the boxes after the loop.
  const Case cases[] = {
      {{300, -5}, 255, 0}, {{10.5, 11.5}, 10, 12}, {{-3, 400}, 0, 255}, {{11.5, 10.5}, 12, 10}};
  for (const Case& c : cases) {
    editor.Press(c.At);
    EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 0), c.X) << c.At.x() << ", " << c.At.y();
    EXPECT_EQ(editor.Byte(LevelEntry::EnemyYs, 0), c.Y) << c.At.x() << ", " << c.At.y();
    EXPECT_EQ(editor.P().SurfEnemScreen.Pixels, editor.Expected());
  }
  EXPECT_EQ(editor.Box("XTB"), "C");
  EXPECT_EQ(editor.Box("YTB"), "A");
}

TEST(EnemEd, APressMovesTheSelectedEnemyOfAnotherScreen) {
  EnemyLevel level = SquaresLevel({{0, 50, 50, 1}, {5, 80, 80, 1}});
  Editor editor(level);
  editor.Hover({50, 50});
  // Changing the screen leaves CurEnemy at 0, so the press below writes an enemy that is not on
  // the screen shown. Its bytes and boxes must follow, while the surface and the list of screen 5
  // stay as they were.
  editor.Scroll(5);
  const SurfacePixels before = editor.P().SurfEnemScreen.Pixels;
  editor.Press({120, 130});
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 0), 120);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyYs, 0), 130);
  EXPECT_EQ(editor.Box("XTB"), "78");
  EXPECT_EQ(editor.Box("YTB"), "82");
  EXPECT_EQ(editor.P().SurfEnemScreen.Pixels, before);  // nothing on screen 5 moved
  EXPECT_EQ(editor.Items(), QStringList{"1 @ Y=50 X=50"});
}

TEST(EnemEd, DraggingAcrossAnotherEnemyLeavesItIntact) {
  EnemyLevel level;
  DefineSquareType(level, 1);
  // Type 2 has other pieces than type 1, and enemies 1 and 2 stand 4 pixels apart, so they
  // overlap. The dragged square passes over both, and what is put back behind it must contain both
  // again, drawn in the right order.
  level.DefineType(
      2, 1, 2, 2, 1, 2,
      {{0x90, 0x01, -8, -8}, {0x91, 0x02, -8, 0}, {0x92, 0x43, 0, -8}, {0x93, 0x80, 0, 0}});
  level.SetEnemies({{0, 40, 100, 1}, {0, 100, 100, 2}, {0, 100, 104, 1}});
  Editor editor(level);
  editor.Hover({40, 100});
  editor.Press({40, 100});
  // Forty steps of 3 lead from 40 to exactly 160. Comparing the whole surface at each x catches
  // leftovers where they arise, and the assertion stops at the first one, naming its x.
  for (double x = 40; x <= 160; x += 3) {
    editor.Drag({x, 101});
    ASSERT_EQ(editor.P().SurfEnemScreen.Pixels, editor.Expected()) << "x " << x;
  }
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 0), 160);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyYs, 0), 101);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 1), 100);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 2), 100);
  EXPECT_EQ(editor.P().CurEnemy, 0);  // no hover test while the left button is held
  // One blit per step: the picture shows the surface.
  const Surface& s = editor.P().SurfEnemScreen;
  const ImageBitmap shown = editor.Pic().PersistentImage();
  // Samples along row 101: both ends, the crossed enemies at 100, and the dragged one at its left
  // edge, 160 - 8 = 152, and at its position. Picture and surface are each indexed with their own
  // width.
  for (int x : {0, 100, 152, 160, 255})
    EXPECT_EQ(shown.Bits[101 * shown.Width + x] & 0xFFFFFF, s.Colour(s.Pixels[101 * s.W() + x]));
  EXPECT_TRUE(editor.failures.empty());
}

// A drag step rewrites the dragged enemy's item; the list must then hold
// exactly what a refill gives: the same texts, no current or selected item,
// scrolled to the top, every item where a layout puts it.
TEST(EnemEd, ADragStepLeavesTheListAsARefillWould) {
  EnemyLevel level;
  DefineSquareType(level, 1);
  std::vector<EnemyRow> enemies;
  for (int i = 0; i < 64; ++i)  // 28 pixels apart: hovering finds each alone
    enemies.push_back(
        {0, static_cast<uint8_t>(16 + 28 * (i % 8)), static_cast<uint8_t>(16 + 28 * (i / 8)), 1});
  level.SetEnemies(enemies);
  Editor editor(level);
  editor.main->View_EnemEd_Click();
  auto* list = editor.W().findChild<QListWidget*>("List1");
  auto rects = [&] {
    std::vector<QRect> r;
    for (int i = 0; i < list->count(); ++i) r.push_back(list->visualItemRect(list->item(i)));
    return r;
  };
  // Builds the texts from the image bytes and not from the list, so a list out of step with the
  // data fails the comparison. EnemyItemText takes Y before X.
  auto refilled = [&] {
    QStringList items;
    for (int i : EnemiesOnScreen(LevelOf(editor.P()), 0)) {
      const EnemyFields e = ReadEnemy(LevelOf(editor.P()), i);
      items << QString::fromStdString(EnemyItemText(e.Type, e.Y, e.X));
    }
    return items;
  };
  std::vector<QListWidgetItem*> kept;
  // These pointers show later that a drag step changes the existing item's text and does not
  // rebuild the items.
  for (int i = 0; i < list->count(); ++i) kept.push_back(list->item(i));
  for (const int dragged : {0, 5, 63}) {  // the last item sets every item's size
    SCOPED_TRACE(dragged);
    const EnemyFields e = ReadEnemy(LevelOf(editor.P()), dragged);
    editor.Hover({double(e.X), double(e.Y)});
    ASSERT_EQ(editor.P().CurEnemy, dragged);
    editor.Press({double(e.X), double(e.Y)});
    // The offsets stay inside a byte even for enemy 63: from (212, 212) it goes to (252, 245), so
    // no clamping enters the expected text.
    editor.Drag({e.X + 40.0, e.Y + 33.0});
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.Items(), refilled());
    EXPECT_EQ(editor.Items()[dragged],
              QString::fromStdString(EnemyItemText(1, e.Y + 33, e.X + 40)));
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i), kept[i]) << i;
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    const std::vector<QRect> shown = rects();
    // Forces a full layout and reads the rectangles again. If the rewritten item had left the list
    // with stale places, the two readings would differ.
    list->doItemsLayout();
    EXPECT_EQ(shown, rects());
  }
  // A refill (another screen and back) gives the same items in the same
  // places, the same selection and scroll.
  const QStringList dragged = editor.Items();
  const std::vector<QRect> places = rects();
  // Screen 1 has no enemies, so the list is emptied and then filled anew. A refill may make new
  // items, so texts and places are compared from here on, not the pointers in kept.
  editor.Scroll(1);
  editor.Scroll(0);
  EXPECT_EQ(editor.Items(), dragged);
  EXPECT_EQ(rects(), places);
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(editor.failures.empty());
}

// Which widgets a drag step paints: the boxes whose text changed, the list's
// changed item, the screen; never a spinner (a box reaches a pixel under its
// spinner in the designed geometry) or a box whose text stayed.
TEST(EnemEd, ADragStepPaintsOnlyWhatChanged) {
  EnemyLevel level = SquaresLevel({{0, 50, 60, 1}, {0, 150, 160, 1}});
  Editor editor(level);
  editor.main->View_EnemEd_Click();
  editor.Hover({50, 60});
  editor.Press({50, 60});
  // Drains the paints still queued from the showing, the hover and the press; otherwise they would
  // be logged as the drag's.
  QCoreApplication::processEvents();
  struct PaintLog : QObject {
    QStringList Painted;
    // Installed on the application, the filter sees a widget's events before the widget does.
    // Returning false lets them go on, so the painting still happens.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        const QObject* w = watched;
        // A spinner's button, a list's viewport: the control they belong to.
        while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_")))
          w = w->parent();
        Painted << (w ? w->objectName() : QString("?"));
      }
      return false;
    }
  } log;
  QCoreApplication::instance()->installEventFilter(&log);
  editor.Drag({70, 60});  // X only
  // Repaints may be queued, so they have to run before the filter is removed and the log is read.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(&log);
  EXPECT_EQ(editor.Box("XTB"), "46");
  EXPECT_TRUE(log.Painted.contains("XTB")) << log.Painted.join(" ").toStdString();
  EXPECT_TRUE(log.Painted.contains("List1")) << log.Painted.join(" ").toStdString();
  EXPECT_TRUE(log.Painted.contains("ScreenPic")) << log.Painted.join(" ").toStdString();
  for (const char* quiet : {"YTB", "TypeTB", "ScrTB", "CurEnemTB", "UpDown3", "UpDown4", "UpDown5",
                            "UpDown6", "TilePic", "PalPic"})
    EXPECT_FALSE(log.Painted.contains(quiet))
        << quiet << ": " << log.Painted.join(" ").toStdString();
  EXPECT_TRUE(editor.failures.empty());
}

TEST(EnemEd, OtherButtonsChangeNothingAndBothButtonsHeldOnlyHover) {
  EnemyLevel level = SquaresLevel({{0, 50, 50, 1}, {0, 150, 150, 1}});
  Editor editor(level);
  const GameImage before = editor.P().RomImage;
  // A middle press must do nothing. The two moves after it run with buttons held, first left and
  // right together, then right alone; both still select the enemy in reach and neither moves it.
  // (45, 45) is 5 pixels from enemy 0 on each axis.
  editor.Press({100, 100}, Qt::MiddleButton);
  editor.Move({150, 150}, Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(editor.P().CurEnemy, 1);
  editor.Move({45, 45}, Qt::RightButton);
  EXPECT_EQ(editor.P().CurEnemy, 0);
  EXPECT_TRUE(std::equal(before.Bytes().begin(), before.Bytes().end(),
                         editor.P().RomImage.Bytes().begin()));
}

TEST(EnemEd, ABrokenSpriteChainIsReportedOncePerEventAndTheRestWorks) {
  EnemyLevel level;
  DefineSquareType(level, 1);
  // The second argument puts this type's header in set 1, the set whose address is broken next.
  // Type 1 stays in set 0 and can still be drawn, so screen 0 loads without a failure.
  level.DefineType(0x33, 1, 0x33, 1, 0, 1, {{0, 0, 0, 0}});
  level.P().Level.LevelPtr[0][37] = 0x7FF0;  // set 1's headers lie past the image
  level.SetEnemies({{0, 10, 10, 1}, {5, 50, 50, 1}, {5, 60, 60, 0x33}, {5, 150, 150, 1}});
  Editor editor(level);
  ASSERT_TRUE(editor.failures.empty());
  editor.Scroll(5);
  ASSERT_EQ(editor.failures.size(), 1u);
  // The message gives the type in hexadecimal and the header in decimal: 33 and 51 are the same
  // number.
  EXPECT_NE(editor.failures[0].find("the type header of enemy type 33 (header 51, set 1)"),
            std::string::npos)
      << editor.failures[0];
  EXPECT_NE(editor.failures[0].find("outside \"velbrand.nes\" (1..524304)"), std::string::npos);
  EXPECT_EQ(editor.Items(), (QStringList{"1 @ Y=32 X=32", "33 @ Y=3C X=3C", "1 @ Y=96 X=96"}));

  // The good enemies are drawn and can be dragged; each event reports once.
  Program& p = editor.P();
  // Like Expected, but without enemy 2, whose header can't be read. The swap does two jobs: the
  // live surface gets its own pixels back, and shown becomes the freshly drawn picture to return.
  auto drawnGood = [&] {
    SurfacePixels shown = p.SurfEnemScreen.Pixels;
    p.SurfEnemScreen.Pixels = p.SurfEnemBack.Pixels;
    editor.Draw(1);
    editor.Draw(3);
    std::swap(shown, p.SurfEnemScreen.Pixels);
    return shown;
  };
  EXPECT_EQ(p.SurfEnemScreen.Pixels, drawnGood());
  editor.Hover({150, 150});
  EXPECT_EQ(p.CurEnemy, 3);
  editor.Press({150, 150});
  editor.Drag({170, 120});
  // The scroll gave one failure. Hover, press and drag add two between them, so at least one of
  // the three reports nothing.
  EXPECT_EQ(editor.failures.size(), 3u);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyXs, 3), 170);
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyYs, 3), 120);
  EXPECT_EQ(p.SurfEnemScreen.Pixels, drawnGood());
  EXPECT_EQ(editor.Box("XTB"), "AA");
}

// The user's typing into a box of the frame: everything selected, text typed,
// Enter pressed.
void Type(Editor& editor, const char* box, const char* text) {
  // The keys are sent to the box itself, so the window need not be shown. The old text is removed
  // first because typing would otherwise add to it. An empty text is allowed: nothing is typed and
  // Return is pressed in an empty box.
  auto* edit = editor.W().findChild<QLineEdit*>(box);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

void Spin(Editor& editor, const char* spinner, bool up) {
  auto* updown = editor.W().findChild<platform::UpDown*>(spinner);
  QTest::mouseClick(&updown->Arrow(up), Qt::LeftButton);
}

std::string UndoName(Editor& editor) {
  // UndoStep is null when there is nothing to undo, which reads as an empty name here.
  const HistoryStep* step = editor.P().RomImage.History().UndoStep();
  return step ? step->Name : "";
}

TEST(EnemEd, TypingAnXIsTheDragThatEndsThere) {
  const auto make = [] {
    auto level = std::make_unique<EnemyLevel>();
    DefineSquareType(*level, 1);
    level->SetEnemies({{0, 0x90, 0x60, 1}, {0, 0x48, 0x64, 1}});
    return level;
  };
  auto typedLevel = make(), draggedLevel = make();
  Editor typed(*typedLevel), dragged(*draggedLevel);
  Type(typed, "XTB", "3A");
  dragged.Hover({0x90, 0x60});
  dragged.Press({0x90, 0x60});
  // Y stays at 60, so X alone changes, as with the typed value. At 3A the enemy stands 14 pixels
  // left of enemy 1, less than a square's width of 16, so the two overlap and their drawing order
  // can show in the comparison.
  dragged.Drag({0x3A, 0x60});
  dragged.mouse.reset();

  EXPECT_EQ(typed.Byte(LevelEntry::EnemyXs, 0), 0x3A);
  EXPECT_TRUE(std::ranges::equal(typed.P().RomImage.Bytes(), dragged.P().RomImage.Bytes()));
  EXPECT_EQ(typed.P().SurfEnemScreen.Pixels, dragged.P().SurfEnemScreen.Pixels);
  EXPECT_EQ(typed.P().SurfEnemScreen.Pixels, typed.Expected());
  const ImageBitmap a = typed.Pic().PersistentImage(), b = dragged.Pic().PersistentImage();
  EXPECT_TRUE(std::ranges::equal(a.Bits, b.Bits));
  EXPECT_EQ(typed.Items(), dragged.Items());
  EXPECT_EQ(typed.Box("XTB"), "3A");

  EXPECT_EQ(UndoName(typed), "Enemy 0 X");
  typed.main->Edit_Undo_Click();
  EXPECT_EQ(typed.Byte(LevelEntry::EnemyXs, 0), 0x90);
  EXPECT_EQ(typed.Box("XTB"), "90");
  EXPECT_EQ(typed.P().SurfEnemScreen.Pixels, typed.Expected());
  EXPECT_TRUE(typed.failures.empty());
}

TEST(EnemEd, TextThatIsNoByteAndScreensBeyondTheNeighboursChangeNothing) {
  EnemyLevel level = SquaresLevel({{1, 0x20, 0x20, 1}, {3, 0x40, 0x40, 1}, {5, 0x60, 0x60, 1}});
  Editor editor(level);
  // Enemy 1 stands in the table between enemies of screens 1 and 5. Those two set the range it may
  // move in, ends included.
  editor.Scroll(3);
  editor.Hover({0x40, 0x40});
  ASSERT_EQ(editor.P().CurEnemy, 1);
  const std::vector<uint8_t> before(editor.P().RomImage.Bytes().begin(),
                                    editor.P().RomImage.Bytes().end());
  const std::string lastStep = UndoName(editor);  // the fixture's own writes
  struct Case {
    const char* Box;
    const char* Text;
    const char* Shown;   // the stored value, back in the box
    const char* Reason;  // in the tooltip
  };
  // "100" is hexadecimal and one more than a byte holds, and an empty text isn't taken as 0.
  // Screens 6 and 0 are valid bytes but lie just outside the neighbours' 1..5.
  const Case cases[] = {
      {"XTB", "zz", "40", "\"zz\" is not a hexadecimal byte"},
      {"XTB", "100", "40", "\"100\" is not a hexadecimal byte"},
      {"TypeTB", "", "1", "\"\" is not a hexadecimal byte"},
      {"ScrTB", "6", "3", "screen 6 is outside 1..5"},
      {"ScrTB", "0", "3", "screen 0 is outside 1..5"},
  };
  for (const Case& c : cases) {
    Type(editor, c.Box, c.Text);
    EXPECT_EQ(editor.Box(c.Box), c.Shown) << c.Box << " " << c.Text;
    EXPECT_TRUE(QToolTip::text().contains(c.Reason)) << QToolTip::text().toStdString();
  }
  EXPECT_TRUE(std::ranges::equal(editor.P().RomImage.Bytes(), before));
  EXPECT_EQ(UndoName(editor), lastStep);
  EXPECT_TRUE(editor.failures.empty());

  // Within the neighbours the enemy moves to its new screen and leaves this one.
  Type(editor, "ScrTB", "5");
  EXPECT_EQ(editor.Byte(LevelEntry::EnemyScreens, 1), 5);
  EXPECT_TRUE(editor.Items().isEmpty());
  EXPECT_EQ(editor.P().SurfEnemScreen.Pixels, editor.P().SurfEnemBack.Pixels);
  EXPECT_EQ(UndoName(editor), "Enemy 1 Screen");
  editor.Scroll(5);
  EXPECT_EQ(editor.Items(), (QStringList{"1 @ Y=40 X=40", "1 @ Y=60 X=60"}));
}

TEST(EnemEd, SpinnersStepByOneAndWrap) {
  EnemyLevel level;
  DefineSquareType(level, 1);
  // Type 2 has to exist, because the type spinner below steps from 1 to 2 and the enemy is then
  // drawn with it.
  DefineSquareType(level, 2);
  level.SetEnemies({{0, 0xFF, 0x00, 1}});
  Editor editor(level);
  struct Case {
    const char* Spinner;
    bool Up;
    LevelEntry Table;
    uint8_t Byte;
    const char* Box;
    const char* Step;
  };
  // The cases build on each other. X starts at FF: up wraps it to 00 and down brings FF back. Y
  // starts at 00 and down wraps it to FF. The screen comes last, since the enemy then leaves the
  // screen shown; as the only enemy it has no neighbours to limit it.
  const Case cases[] = {
      {"UpDown4", true, LevelEntry::EnemyXs, 0x00, "XTB", "Enemy 0 X"},
      {"UpDown4", false, LevelEntry::EnemyXs, 0xFF, "XTB", "Enemy 0 X"},
      {"UpDown5", false, LevelEntry::EnemyYs, 0xFF, "YTB", "Enemy 0 Y"},
      {"UpDown3", true, LevelEntry::EnemyTypes, 0x02, "TypeTB", "Enemy 0 Type"},
      {"UpDown6", true, LevelEntry::EnemyScreens, 0x01, "ScrTB", "Enemy 0 Screen"},
  };
  for (const Case& c : cases) {
    Spin(editor, c.Spinner, c.Up);
    EXPECT_EQ(editor.Byte(c.Table, 0), c.Byte) << c.Spinner << (c.Up ? " up" : " down");
    EXPECT_EQ(editor.Box(c.Box), QString::number(c.Byte, 16).toUpper()) << c.Spinner;
    EXPECT_EQ(UndoName(editor), c.Step) << c.Spinner;
  }
  // Text1 shows the screen drawn, in hexadecimal.
  editor.Scroll(11);
  EXPECT_EQ(editor.Box("Text1"), "B");
  EXPECT_TRUE(editor.failures.empty());
}

// Entries 72..87 of the three surfaces that take the section's sprite
// colours, those of graphics set 1 (sections 1 holds screens 4..7), and the
// palette swatches as PalPic shows them.
void ExpectSetOneColours(Editor& editor, const char* when) {
  SCOPED_TRACE(when);
  Program& p = editor.P();
  const std::pair<const char*, const Surface*> surfaces[] = {
      {"SurfEnemScreen", &p.SurfEnemScreen},
      {"SurfEnemPal", &p.SurfEnemPal},
      {"SurfEnemTile", &p.SurfEnemTile},
  };
  // Each group of four begins with Purple and the rest take NesColor[0x48 + i]: entry 77 is i = 5,
  // so 0x4D.
  for (const auto& [name, s] : surfaces)
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(s->Colour(72 + i), i % 4 == 0 ? Purple : p.Colours.NesColor[0x48 + i])
          << name << " entry " << 72 + i;
  const ImageBitmap swatches = editor.W().PalPic().PersistentImage();
  // Swatch n is read in the top row at x = 32n + 10; the last, at 234, is inside the picture's
  // width of 276. Swatch 4 begins the second group and is Purple.
  for (int n = 1; n < 8; ++n)
    EXPECT_EQ(swatches.Bits[static_cast<size_t>(32 * n + 10)] & 0xFFFFFF,
              n % 4 == 0 ? Purple : p.Colours.NesColor[0x48 + n])
        << "swatch " << n;
}

TEST(EnemEd, AReopenedWindowKeepsTheSectionsColoursAndScreen) {
  EnemyLevel level = SquaresLevel({{5, 80, 80, 1}});
  Editor editor(level);
  editor.main->View_EnemEd_Click();
  editor.Scroll(5);
  ExpectSetOneColours(editor, "after the scroll");
  editor.W().close();
  // The closed window goes through a deferred delete, which processEvents alone does not run.
  // Sending it here removes the window at once, so the reopening below has to build a new one and
  // take its screen and colours from the program's state.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(editor.main->ExistingWindow("EnemEd"), nullptr);
  editor.main->View_EnemEd_Click();
  ExpectSetOneColours(editor, "reopened");
  EXPECT_EQ(editor.W().findChild<QScrollBar*>("ScrnScroll")->value(), 5);
  EXPECT_EQ(editor.Items(), QStringList{"1 @ Y=50 X=50"});
  EXPECT_TRUE(editor.failures.empty());
}

}  // namespace
}  // namespace kstv
