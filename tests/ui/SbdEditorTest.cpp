// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "platform/PictureBox.h"
#include "tests/support/TileLevel.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/SbdEditor.h"

namespace kstv {
namespace {

using Editor = test::TestEditor;
using test::TileLevel;

// Every layout, structure and block differs: layout L holds structure
// (11 L + 8 sr + sc) % 256 at (sr, sc); structure s holds block (5 s + 37 q) %
// 256 in quarter q; block b has palette b % 16 (and a block type beside it) and
// tile 4 (b % 7) + tq in quarter tq, which the fixture draws as value tq.
TileLevel ScreenLevel() {
  TileLevel level;
  // k runs 0 to 63 as 8 sr + sc, so layouts lie 64 bytes apart in reading order. Layout 31 starts
  // with structure 341 % 256 = 85.
  for (int L = 0; L < 256; ++L)
    for (int k = 0; k < 64; ++k) level.At(TileLevel::Layouts + 64 * L + k) = (11 * L + k) % 256;
  for (int s = 0; s < 256; ++s)
    for (int q = 0; q < 4; ++q)
      level.At(TileLevel::Structures + 4 * s + q) = (5 * s + 37 * q) % 256;
  for (int b = 0; b < 256; ++b) {
    // The mask keeps only the high four bits of b * 7 and the palette fills the low four, so
    // neither disturbs the other: block 20 gives 140 & 0xF0 = 0x80, and with palette 4 the byte is
    // 0x84.
    level.At(TileLevel::Attributes + b) = static_cast<uint8_t>((b * 7 & 0xF0) | b % 16);
    for (int tq = 0; tq < 4; ++tq)
      level.At(TileLevel::BlockTiles + 256 * tq + b) = static_cast<uint8_t>(4 * (b % 7) + tq);
  }
  return level;
}

// Pixels are stored row after row, W() to a row. An x past the width therefore reads from the next
// row, so callers keep x below W().
uint8_t PixelAt(const Surface& s, int x, int y) {
  return s.Pixels.at(static_cast<size_t>(s.W()) * y + x);
}

// Checks both corners of every tile of layout L on the screen surface.
void ExpectLayout(const Surface& s, int L) {
  // Bad tiles are counted and reported once: a check per tile could print up to 1024 failures for
  // a single wrong layout.
  int wrong = 0;
  for (int sr = 0; sr < 8; ++sr)
    for (int sc = 0; sc < 8; ++sc)
      for (int q = 0; q < 4; ++q)
        for (int tq = 0; tq < 4; ++tq) {
          // The same formulas as ScreenLevel, followed from layout to colour. For layout 31 at the
          // top left, the structure is 341 % 256 = 85, block 425 % 256 = 169, palette 169 % 16 =
          // 9, and the colour 4 * 9 + 0 = 36.
          const int structure = (11 * L + 8 * sr + sc) % 256;
          const int block = (5 * structure + 37 * q) % 256;
          const int colour = 4 * (block % 16) + tq;
          // Quarters are numbered left to right, then down: the remainder by 2 gives the column
          // and the quotient the row. With q = 3 and tq = 1 the tile starts 24 pixels right and 16
          // down in its 32-pixel structure.
          const int x = 32 * sc + 16 * (q % 2) + 8 * (tq % 2);
          const int y = 32 * sr + 16 * (q / 2) + 8 * (tq / 2);
          wrong += PixelAt(s, x, y) != colour || PixelAt(s, x + 7, y + 7) != colour;
        }
  EXPECT_EQ(wrong, 0) << "tiles of layout " << L << " drawn wrong";
}

template <class T>
T& Control(QWidget& window, const char* name) {
  // findChild gives null when no child has both this name and type T. Throwing then names the
  // control in the test's failure, and callers can use the reference without a check. The window
  // keeps ownership.
  T* control = window.findChild<T*>(name);
  if (!control) throw std::runtime_error(std::string("no control ") + name);
  return *control;
}

TEST(SBDSpecial, ShowsTheLayoutTheScrollBarChoosesAndUpdateGoesBackToLayout0) {
  Editor editor(ScreenLevel().MakeProgram());
  SBDSpecial& window = editor.Main->SBDSpecialWnd();
  auto& scroll = Control<QScrollBar>(window, "ScrnScroll");
  auto& label = Control<QLabel>(window, "ScrnLab");
  // A reference, not a copy: each ExpectLayout below reads the pixels as the latest redraw left
  // them.
  const Surface& s = editor.Prog().SurfSbdScreen;

  window.Update();
  EXPECT_EQ(label.text(), "0");
  ExpectLayout(s, 0);

  scroll.setValue(31);
  EXPECT_EQ(label.text(), "1F");
  ExpectLayout(s, 31);
  // Block 169 has palette 9, so the top left pixel is colour 36. The grab is read at (2, 2)
  // because the picture's border takes two pixels, and the mask drops the alpha byte.
  const int topLeft = 4 * (5 * (11 * 31 % 256) % 256 % 16);
  EXPECT_EQ(window.ScreenPic().grab().toImage().pixel(2, 2) & 0xFFFFFF, s.Colour(topLeft));

  // Watched only from here, so the change to 31 above is not counted and the expected count of 0
  // speaks for Update alone.
  QSignalSpy changes(&scroll, &QScrollBar::valueChanged);
  window.Update();  // layout 0 again, the thumb with it, and no change event
  EXPECT_EQ(label.text(), "0");
  ExpectLayout(s, 0);
  EXPECT_EQ(scroll.value(), 0);
  EXPECT_EQ(changes.count(), 0);

  // A scroll bar signals only when its value changes. Had Update redrawn layout 0 but left the
  // thumb at 31, this call would do nothing and layout 0 would stay on the surface.
  scroll.setValue(31);  // the layout shown before is a change again
  ExpectLayout(s, 31);

  scroll.setValue(255);
  EXPECT_EQ(label.text(), "FF");
  ExpectLayout(s, 255);
  EXPECT_TRUE(editor.Failures.empty());
}

TEST(SBDSpecial, ScrollBarOffersTheConfiguredLayoutsWithin0To255) {
  struct Case {
    int64_t Configured;
    int Maximum;
  };
  // The configured maximum is held to what a byte can number: 300 becomes 255 and -5 becomes 0,
  // while values already in range stay as they are.
  const Case cases[] = {{0, 0}, {12, 12}, {255, 255}, {300, 255}, {-5, 0}};
  for (const Case& c : cases) {
    TileLevel level;
    level.MaxLayout = c.Configured;
    Editor editor(level.MakeProgram());
    SBDSpecial& window = editor.Main->SBDSpecialWnd();
    window.Update();
    auto& scroll = Control<QScrollBar>(window, "ScrnScroll");
    EXPECT_EQ(scroll.minimum(), 0) << c.Configured;
    EXPECT_EQ(scroll.maximum(), c.Maximum) << c.Configured;
    // The bar itself holds 1000 down to its maximum. The label is hexadecimal, so it is read in
    // base 16: for a maximum of 12 it shows C.
    scroll.setValue(1000);
    EXPECT_EQ(Control<QLabel>(window, "ScrnLab").text().toInt(nullptr, 16), c.Maximum);
  }
}

TEST(SBDSpecial, ALayoutOutsideTheImageIsReportedOnceAndNamed) {
  TileLevel level;
  Editor editor(level.MakeProgram());
  // Positions count from 1, hence the + 1. The layouts start at 523665, layout 9 ends at 523665 +
  // 639 = 524304, the last position in the image, and layout 10 would need 524305 to 524368.
  editor.Prog().Level.LevelPtr[0][6] = GameImage::Size - 64 * 10 + 1;  // layouts 0..9 fit
  SBDSpecial& window = editor.Main->SBDSpecialWnd();
  window.Update();
  auto& scroll = Control<QScrollBar>(window, "ScrnScroll");
  scroll.setValue(9);
  EXPECT_TRUE(editor.Failures.empty());
  scroll.setValue(10);
  ASSERT_EQ(editor.Failures.size(), 1u);
  EXPECT_NE(editor.Failures[0].find(
                "entry 6 gives position 523665, and positions 524305..524368 are outside"),
            std::string::npos)
      << editor.Failures[0];
}

TEST(SBDSpecial, ObjPicGridAndBrowserGridAndNothingElse) {
  Editor editor(TileLevel().MakeProgram());
  SBDSpecial& window = editor.Main->SBDSpecialWnd();
  window.Update();

  // Lines at x, y = 0, 32, ..., 224, each 33 pixels long: only their end pixels
  // reach x = 256 or y = 256.
  const Surface& s = editor.Prog().SurfSbdObj;
  // A pixel is on the grid if a horizontal or a vertical line covers it. (256, 0) is the end of
  // the top line, while (256, 256) is on neither, since no line starts at 256.
  auto onGrid = [](int x, int y) {
    const bool h = y % 32 == 0 && y <= 224 && x >= 0 && x <= 256;
    const bool v = x % 32 == 0 && x <= 224 && y >= 0 && y <= 256;
    return h || v;
  };
  int wrong = 0;
  // Every pixel is compared, not just the lines, so a stray mark elsewhere counts as wrong too.
  for (size_t i = 0; i < s.Pixels.size(); ++i) {
    const int x = static_cast<int>(i % s.W()), y = static_cast<int>(i / s.W());
    wrong += s.Pixels[i] != (onGrid(x, y) ? SelectionColour : 0);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(PixelAt(s, 256, 0), SelectionColour);
  EXPECT_EQ(PixelAt(s, 256, 1), 0);
  const QImage obj = window.ObjPic().grab().toImage();
  EXPECT_EQ(obj.pixel(2 + 32, 2 + 7) & 0xFFFFFF, Grey);

  // Red 64-pixel squares over black 16-pixel cells, 512 x 128 pixels, and the
  // current structure's frame over its square.
  const QImage browser = Control<platform::PictureBox>(window, "ObjBrowsePic").grab().toImage();
  // Taken at (515, 5) of the image, right of the grid's last line at 512, so it shows the
  // picture's bare background for the spots below to match.
  const QRgb background = browser.pixel(2 + 520 - 5, 2 + 5) & 0xFFFFFF;
  struct Spot {
    int X, Y;
    QRgb Rgb;
    const char* Label;
  };
  // The spots also fix the drawing order: y = 64 belongs to both grids and must be red, so red
  // goes over black, and x = 64 must show the frame, so the frame goes over red.
  const Spot spots[] = {
      {0, 0, 0x00FFFF, "the frame of structure 0"},
      {64, 40, 0x00FFFF, "its right edge"},
      {128, 0, 0xFF0000, "corner"},
      {16, 5, 0x000000, "cell edge"},
      {192, 40, 0xFF0000, "square edge"},
      {512, 128, 0xFF0000, "far corner"},
      {100, 64, 0xFF0000, "middle row"},
      {100, 112, 0x000000, "cell row"},
      {5, 5, background, "inside a cell"},
      {5, 129, background, "below"},
      {513, 5, background, "right of it"},
  };
  for (const Spot& spot : spots)
    EXPECT_EQ(browser.pixel(2 + spot.X, 2 + spot.Y) & 0xFFFFFF, spot.Rgb) << spot.Label;
  // If the background were red or black, the spots expecting it could not tell an empty place from
  // a line.
  EXPECT_NE(background, 0xFF0000u);
  EXPECT_NE(background, 0x000000u);
}

TEST(SBDSpecial, ControlsStandInTheirPlacesAndTheUnhandledOnesDoNothing) {
  Editor editor(ScreenLevel().MakeProgram());
  SBDSpecial& window = editor.Main->SBDSpecialWnd();
  EXPECT_EQ(window.windowTitle(), "SBD (Structure/Screen) Special Editor");
  struct Place {
    const char* Name;
    QRect Geometry;
    const char* Caption;
  };
  const Place places[] = {
      {"ScreenPic", {8, 8, 261, 262}, nullptr},
      {"ObjPic", {352, 8, 263, 262}, nullptr},
      {"ObjBrowsePic", {8, 312, 521, 145}, nullptr},
      {"ScrnScroll", {8, 280, 265, 25}, nullptr},
      {"ScrnLab", {280, 280, 33, 25}, nullptr},
      {"VScroll1", {528, 312, 17, 145}, nullptr},
      {"Command1", {368, 280, 121, 25}, "View Blocks.."},
      {"Command2", {280, 16, 65, 41}, "Import Base BG"},
      {"Command3", {496, 280, 121, 25}, "Convert to normal data!"},
      {"Command4", {280, 64, 65, 65}, "Fill Base BG With Current Block"},
  };
  for (const Place& p : places) {
    QWidget& control = Control<QWidget>(window, p.Name);
    EXPECT_EQ(control.geometry(), p.Geometry) << p.Name;
    if (p.Caption) {
      EXPECT_EQ(Control<QPushButton>(window, p.Name).text(), p.Caption);
    }
  }
  EXPECT_EQ(Control<QScrollBar>(window, "ScrnScroll").orientation(), Qt::Horizontal);
  EXPECT_EQ(Control<QScrollBar>(window, "VScroll1").orientation(), Qt::Vertical);
  EXPECT_TRUE(Control<QLabel>(window, "ScrnLab").font().bold());

  const std::vector<std::pair<const char*, std::vector<QString>>> menus = {
      {"Menu_Obj", {"Object Data", "New", "Open", "Save", "Save AS.."}},
      {"Menu_Scr", {"Screen Data", "New", "Open", "Save", "Save AS.."}},
  };
  for (const auto& [name, captions] : menus) {
    QMenu& menu = Control<QMenu>(window, name);
    std::vector<QString> shown = {menu.title()};
    for (QAction* item : menu.actions()) shown.push_back(item->text());
    EXPECT_EQ(shown, captions) << name;
  }

  window.Update();
  // A layout other than 0, so that a control which redrew the screen from the start would change
  // the pixels compared below.
  Control<QScrollBar>(window, "ScrnScroll").setValue(7);
  // A copy, since the surface itself may be redrawn by the clicks that follow.
  const SurfacePixels before = editor.Prog().SurfSbdScreen.Pixels;
  for (QPushButton* button : window.findChildren<QPushButton*>()) button->click();
  for (QMenu* menu : window.findChildren<QMenu*>())
    for (QAction* item : menu->actions()) item->trigger();
  Control<QScrollBar>(window, "VScroll1").setValue(1);
  EXPECT_EQ(editor.Prog().SurfSbdScreen.Pixels, before);
  EXPECT_EQ(Control<QLabel>(window, "ScrnLab").text(), "7");
  EXPECT_TRUE(editor.Failures.empty());
}

}  // namespace
}  // namespace kstv
