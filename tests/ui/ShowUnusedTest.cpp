// SPDX-License-Identifier: GPL-3.0-or-later
// "View → Show Unused": the tiles and blocks no screen reaches greyed on the
// shown pictures, exactly those cells, never in the images the drawing
// writes; off again, the pictures are as before.
#include <gtest/gtest.h>

#include <QAction>
#include <QScrollBar>

#include "game/LevelUsage.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

std::vector<uint32_t> ImageOf(platform::PictureBox& picture) {
  const ImageBitmap bitmap = picture.PersistentImage();
  return {bitmap.Bits.begin(), bitmap.Bits.end()};
}

struct Shown {
  const char* Window;
  const char* Menu;
  const char* Picture;
  std::array<uint32_t, 256> LevelUsage::*Counts;
};
constexpr Shown Pictures[] = {
    {"TileTable", "View_TT", "pic1", &LevelUsage::Tiles},
    {"TSATable", "View_TSAT", "tsapic", &LevelUsage::Blocks},
};

TEST(ShowUnused, GreysExactlyTheCellsNoScreenReachesOnTheShownPictures) {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  main.show();
  std::vector<platform::PictureBox*> pictures;
  std::vector<QWidget*> windows{&main};
  for (const Shown& s : Pictures) {
    main.findChild<QAction*>(s.Menu)->trigger();
    QWidget* window = main.ExistingWindow(s.Window);
    windows.push_back(window);
    pictures.push_back(window->findChild<platform::PictureBox*>(s.Picture));
  }
  test::PlaceApart(windows);
  test::Drain();
  std::vector<QImage> before;
  std::vector<std::vector<uint32_t>> images;
  for (platform::PictureBox* p : pictures) {
    before.push_back(test::FlushedPixels(p));
    images.push_back(ImageOf(*p));
  }
  const LevelUsage usage = CountUses(LevelOf(editor.Prog()));

  QAction* unused = main.findChild<QAction*>("View_Unused");
  unused->trigger();
  test::Drain();
  for (size_t i = 0; i < std::size(Pictures); ++i) {
    SCOPED_TRACE(Pictures[i].Picture);
    const QImage now = test::FlushedPixels(pictures[i]);
    const double scale = now.width() / double(pictures[i]->width());
    const auto pixel = [&](const QImage& image, int n) {
      // The middle of the cell, inside the 2-pixel border.
      return image.pixel(int((2 + 16 * (n % 16) + 8) * scale),
                         int((2 + 16 * (n / 16) + 8) * scale));
    };
    int greyed = 0;
    for (int n = 0; n < 256; ++n) {
      const bool changed = pixel(now, n) != pixel(before[i], n);
      const bool unusedThing = (usage.*Pictures[i].Counts)[n] == 0;
      // A cell of one colour may keep it greyed only if it was grey already: count, don't fail.
      if (unusedThing) {
        greyed += changed;
      } else {
        EXPECT_FALSE(changed) << "cell " << n;
      }
    }
    EXPECT_GT(greyed, 0);
    EXPECT_EQ(ImageOf(*pictures[i]), images[i]);  // never in the image
  }
  unused->trigger();
  test::Drain();
  for (size_t i = 0; i < std::size(Pictures); ++i)
    EXPECT_EQ(test::Differences(test::FlushedPixels(pictures[i]), before[i]), "")
        << Pictures[i].Picture;
}

// The browser greys the unused structures of the page it shows, page by page.
TEST(ShowUnused, TheBrowserGreysTheUnusedStructuresOfItsPage) {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  main.show();
  main.findChild<QAction*>("View_SBDS")->trigger();
  QWidget* sbd = main.ExistingWindow("SBDSpecial");
  auto* browser = sbd->findChild<platform::PictureBox*>("ObjBrowsePic");
  auto* pages = sbd->findChild<QScrollBar*>("VScroll1");
  test::PlaceApart({&main, sbd});
  const LevelUsage usage = CountUses(LevelOf(editor.Prog()));
  QAction* unused = main.findChild<QAction*>("View_Unused");
  for (const int page : {0, 3}) {
    SCOPED_TRACE("page " + std::to_string(page));
    pages->setValue(page);
    test::Drain();
    const QImage before = test::FlushedPixels(browser);
    unused->trigger();
    test::Drain();
    const QImage now = test::FlushedPixels(browser);
    const double scale = now.width() / double(browser->width());
    int greyed = 0, unusedOnPage = 0;
    for (int s = 16 * page; s < 16 * page + 16; ++s) {
      const QPoint middle(int((2 + 64 * (s % 8) + 40) * scale),
                          int((2 + 64 * (s % 16 / 8) + 40) * scale));
      const bool changed = now.pixel(middle) != before.pixel(middle);
      if (usage.Structures[s] > 0) {
        EXPECT_FALSE(changed) << "structure " << s;
      }
      unusedOnPage += usage.Structures[s] == 0;
      greyed += changed;
    }
    EXPECT_EQ(greyed, unusedOnPage);
    unused->trigger();
  }
}

}  // namespace
}  // namespace kstv
