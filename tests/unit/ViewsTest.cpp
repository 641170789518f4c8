// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures composed without windows: the screens of the SBD Special and
// the Enemy Editor share the block decoder and differ only where the pictures
// differ (dimmed palettes; whole tables first or each byte as drawn).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/Errors.h"
#include "game/SurfaceColours.h"
#include "tests/support/EnemyLevel.h"
#include "views/CellGrid.h"
#include "views/EnemyView.h"
#include "views/SbdView.h"

namespace kstv {
namespace {

using test::EnemyLevel;

constexpr uint8_t Untouched = 0xEE;  // above every colour index the screens draw

struct Screens {
  EnemyLevel Fixture;
  Surface Sbd, Enemy, Back;

  Screens() {
    Fixture.InitSurfaces();
    Program& p = Fixture.P();
    Enemy = p.SurfEnemScreen;
    Back = p.SurfEnemBack;
    Sbd = p.SurfEnemScreen;  // the SBD Special's screen has the same design
  }
  void FillBoth() {
    for (Surface* s : {&Sbd, &Enemy}) std::fill(s->Pixels.begin(), s->Pixels.end(), Untouched);
  }
  uint8_t At(const Surface& s, int x, int y) const { return s.Pixels[s.W() * y + x]; }
};

TEST(ComposeScreens, TheEnemyScreenIsTheLayoutDimmedAndItsBackgroundACopy) {
  Screens screens;
  const GameLevel level = screens.Fixture.Level();
  for (int screen : {0, 3, 9}) {
    const uint8_t layout = screens.Fixture.At(screens.Fixture.E(7) + screen);
    ComposeSbdScreen(level, layout, screens.Sbd);
    ComposeEnemyScreen(level, screen, screens.Enemy, screens.Back);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        ASSERT_EQ(screens.At(screens.Enemy, x, y), screens.At(screens.Sbd, x, y) + 16)
            << "screen " << screen << " at " << x << "," << y;
    EXPECT_EQ(screens.Enemy.Pixels, screens.Back.Pixels);
  }
}

TEST(ComposeScreens, ATableLeavingTheImageStopsTheSbdBeforeAndTheEnemyScreenAtIt) {
  Screens screens;
  screens.FillBoth();
  // Quarters 0 and 1 of every block inside the image, 2 and 3 past its end.
  screens.Fixture.P().Level.LevelPtr[0][3] = GameImage::Size - 511;
  const GameLevel level = screens.Fixture.Level();
  const char* const table = "entry 3 gives position 523793, and position";
  try {
    ComposeSbdScreen(level, 0, screens.Sbd);
    ADD_FAILURE() << "no error";
  } catch (const PositionError& e) {
    EXPECT_NE(std::string(e.what()).find(table), std::string::npos) << e.what();
  }
  EXPECT_EQ(std::count(screens.Sbd.Pixels.begin(), screens.Sbd.Pixels.end(), Untouched),
            static_cast<int64_t>(screens.Sbd.Pixels.size()));
  try {
    ComposeEnemyScreen(level, 0, screens.Enemy, screens.Back);
    ADD_FAILURE() << "no error";
  } catch (const PositionError& e) {
    EXPECT_NE(std::string(e.what()).find(table), std::string::npos) << e.what();
  }
  // The first block's top two tiles, and nothing else.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(screens.At(screens.Enemy, x, y) != Untouched, x < 16 && y < 8) << x << "," << y;
}

// The layout a screen shows is a byte of the image: a layout outside names it.
TEST(ComposeScreens, ALayoutOutsideTheImageNamesTheScreenTableByteThatChoseIt) {
  Screens screens;
  EnemyLevel& f = screens.Fixture;
  f.Set(f.E(7) + 3, 200);  // screen 3 shows layout 200, past the image's end
  f.P().Level.LevelPtr[0][6] = GameImage::Size - 64 * 100;
  try {
    ComposeEnemyScreen(f.Level(), 3, screens.Enemy, screens.Back);
    ADD_FAILURE() << "no error";
  } catch (const PositionError& e) {
    EXPECT_NE(std::string(e.what()).find("for the structure at row 0, column 0 of layout 200 (the "
                                         "byte at offset 0x30B03 of \"velbrand.nes\")"),
              std::string::npos)
        << e.what();
  }
}

// The grid writes exactly the pixels its lines would, line by line, under the
// one bounds rule: on the designed surface, on rows narrower than the grid
// (they overlap) and on a buffer that ends inside the grid.
TEST(CellGrid, WritesWhatItsLinesWouldOnAnySurface) {
  struct Case {
    int width, bytes;
  };
  for (const Case& c : {Case{257, 257 * 258}, Case{100, 100 * 300}, Case{257, 257 * 90 + 33}}) {
    Surface grid;
    grid.Info.bmiHeader.biWidth = c.width;
    grid.Pixels.assign(static_cast<size_t>(c.bytes), Untouched);
    Surface lines = grid;
    DrawCellGrid(grid, 16, 16);
    for (int i = 0; i < 16; ++i) {
      SurfHLine(lines, 0, 255, 16 * i, GridColour);
      SurfVLine(lines, 16 * i, 0, 255, GridColour);
    }
    EXPECT_EQ(grid.Pixels, lines.Pixels) << c.width << " x " << c.bytes;
  }
}

}  // namespace
}  // namespace kstv
