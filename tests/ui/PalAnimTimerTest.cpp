// The palette timer on the demo level: colour entries change, pixels never do.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/SBDSpecial.h"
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
  std::vector<std::vector<uint8_t>> pixels;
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
  EXPECT_NE(editor.Failures[0].find("outside the game image"), std::string::npos);
  editor.Main->EnemEdWnd().Update();  // the editor keeps working
  EXPECT_EQ(editor.Failures.size(), 1u);
}

}  // namespace
}  // namespace kstv
