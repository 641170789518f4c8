// SPDX-License-Identifier: GPL-3.0-or-later
// The palette timer on the demo level: colour entries change, pixels never do.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/Enemies.h"
#include "platform/PictureBox.h"
#include "render/RowConverter.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

using test::DemoEditor;

std::vector<const Surface*> AnimatedSurfaces(const Program& p) {
  return {&p.SurfTsa, &p.SurfTsaPal, &p.SurfTileTable, &p.SurfSbdScreen, &p.SurfEnemScreen};
}

TEST(PalAnimTimer, TicksRewriteColourEntriesAndNoPixel) {
  DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  main.TSATableWnd().Update();
  main.TileTableWnd().Update();
  main.SBDSpecialWnd().Update();
  const Program& p = editor.Prog();
  std::vector<SurfacePixels> pixels;
  std::vector<std::vector<uint32_t>> colours;
  for (const Surface* s : AnimatedSurfaces(p)) {
    pixels.push_back(s->Pixels);
    colours.emplace_back(std::begin(s->Info.bmiColors), std::end(s->Info.bmiColors));
  }
  for (int t = 0; t < 60; ++t) main.PalAnimT_Timer();
  EXPECT_TRUE(editor.Failures.empty());
  const auto surfaces = AnimatedSurfaces(p);
  for (size_t i = 0; i < surfaces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(surfaces[i]->Pixels, pixels[i]);
    const int first = i == 4 ? 16 : 0;  // the Enemy Editor animates its dimmed copies
    int changed = 0;
    for (int e = 0; e < 256; ++e) {
      if (surfaces[i]->Colour(e) == colours[i][e]) continue;
      EXPECT_TRUE(e >= first && e < first + 16) << "entry " << e;
      ++changed;
    }
    EXPECT_GT(changed, 0);
  }
}

// After each tick, each of the five pictures the timer copies to shows exactly
// its own surface converted in full, with the tick's colours: a surface
// copied into another's picture, a copy left out, or a pixel of a changed
// colour entry not rewritten shows otherwise. Ticks after the first rewrite
// only the changed entries' pixels; a drag between ticks changes rows of the
// Enemy Editor's screen as well.
TEST(PalAnimTimer, EachTickCopiesEverySurfaceIntoItsOwnPicture) {
  // Run once per row loop by ctest (KSTV_ROW_LOOP); one this processor
  // cannot run is not run in its place.
  if (const std::string& note = RowConverter::Chosen().Note; !note.empty()) GTEST_SKIP() << note;
  struct Shown {
    const char* Window;
    const char* Picture;
    Surface Program::*Member;
  };
  const Shown pictures[] = {
      {"TSATable", "tsapic", &Program::SurfTsa},
      {"TSATable", "PalPic", &Program::SurfTsaPal},
      {"TileTable", "pic1", &Program::SurfTileTable},
      {"SBDSpecial", "ScreenPic", &Program::SurfSbdScreen},
      {"EnemEd", "ScreenPic", &Program::SurfEnemScreen},
  };
  DemoEditor editor(MakeDemoFiles({.AnimateAllSlots = true}));
  KSTV_Main& main = *editor.Main;
  main.TSATableWnd().Update();
  main.TileTableWnd().Update();
  main.SBDSpecialWnd().Update();
  auto picture = [&](const Shown& s) -> platform::PictureBox& {
    auto* box = main.ExistingWindow(s.Window)->findChild<platform::PictureBox*>(s.Picture);
    EXPECT_NE(box, nullptr) << s.Window << "." << s.Picture;
    return *box;
  };
  auto image = [](platform::PictureBox& box) {
    const ImageBitmap bits = box.PersistentImage();
    return std::vector<uint32_t>(bits.Bits.begin(), bits.Bits.end());
  };
  std::vector<std::vector<uint32_t>> before;
  for (const Shown& s : pictures) before.push_back(image(picture(s)));

  const EnemyFields enemy = ReadEnemy(LevelOf(editor.Prog()), 0);
  main.EnemEdWnd().ScreenPicMouseMove(0, 0, enemy.X, enemy.Y);  // selects it
  for (int tick = 0; tick < 6; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    if (tick == 3)
      main.EnemEdWnd().ScreenPicMouseMove(1, 0, enemy.X + 9.0, enemy.Y + 5.0);  // a drag step
    main.PalAnimT_Timer();
    ASSERT_TRUE(editor.Failures.empty()) << editor.Failures.front();
    for (size_t k = 0; k < std::size(pictures); ++k) {
      const Shown& s = pictures[k];
      SCOPED_TRACE(std::string(s.Window) + "." + s.Picture);
      platform::PictureBox& box = picture(s);
      const Surface& surface = editor.Prog().*s.Member;
      HeadlessPicture full(box.Design());
      SetDIBits({}, full.PersistentImage(), 0, static_cast<uint32_t>(box.InsideHeight()),
                surface.Pixels, surface.Info, DIB_RGB_COLORS);
      const ImageBitmap expected = full.PersistentImage();
      const std::vector<uint32_t> shown = image(box);
      ASSERT_TRUE(
          std::equal(shown.begin(), shown.end(), expected.Bits.begin(), expected.Bits.end()));
      EXPECT_NE(shown, before[k]) << "the tick's colours are not shown";
      before[k] = shown;
    }
  }
  EXPECT_NE(ReadEnemy(LevelOf(editor.Prog()), 0).X, enemy.X);
}

TEST(PalAnimTimer, FirstChangeCreatesTheWindowsItCopiesToHidden) {
  DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  EXPECT_EQ(main.ExistingWindow("TSATable"), nullptr);
  for (int t = 0; t < 60 && !main.ExistingWindow("TSATable"); ++t) main.PalAnimT_Timer();
  for (const char* name : {"TSATable", "TileTable", "SBDSpecial", "EnemEd"}) {
    ASSERT_NE(main.ExistingWindow(name), nullptr) << name;
    EXPECT_FALSE(main.ExistingWindow(name)->isVisible()) << name;
  }
}

TEST(PalAnimTimer, FailureIsReportedOnceAndTheTimerStops) {
  DemoEditor editor;
  editor.Prog().Level.LevelPtr[0][15] = GameImage::Size - 4;  // flags past the end
  auto* timer = editor.Main->findChild<QTimer*>("PalAnimT");
  ASSERT_NE(timer, nullptr);
  editor.Main->StartPalAnimT();
  QTest::qWait(200);
  EXPECT_FALSE(timer->isActive());
  ASSERT_EQ(editor.Failures.size(), 1u);
  EXPECT_NE(
      editor.Failures[0].find("entry 15 gives position 524300, and position 524316 is outside"),
      std::string::npos);
  editor.Main->EnemEdWnd().Update();  // the editor keeps working
  EXPECT_EQ(editor.Failures.size(), 1u);
}

}  // namespace
}  // namespace kstv
