// SPDX-License-Identifier: GPL-3.0-or-later
// "Show Uses" and "Select Next Use" from a picture's context menu, opened by
// a real right click: the users framed on the shown windows' pixels, and the
// next user selected in its window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "game/LevelUses.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/ShowUses.h"
#include "tests/uisupport/RealInput.h"
#include "tests/uisupport/ScreenGrab.h"
#include "tests/uisupport/TestEditor.h"

namespace kstv {
namespace {

constexpr QRgb Frame = 0xFFFF00FF;

// A right click at image pixel (x, y) of picture, and the item named
// `choose` taken from the context menu it opens; the items offered.
QStringList RightClickChoose(platform::PictureBox* picture, QPoint at, const QString& choose) {
  QStringList offered;
  // The menu runs its own loop: answered from a timer once it is up.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    answer.stop();
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      offered << a->text();
      if (a->text() == choose) chosen = a;
    }
    if (chosen) menu->setActiveAction(chosen);
    test::RealKey(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
  });
  answer.start(10);
  test::RealClick(picture, at + QPoint(2, 2), Qt::RightButton);
  test::Drain();
  answer.stop();
  return offered;
}

// Whether the TSA Table's picture shows block b framed (its top-left pixel).
bool Framed(const QImage& flushed, const platform::PictureBox* picture, int b) {
  const double scale = flushed.width() / double(picture->width());
  return flushed.pixel(int((2 + 16 * (b % 16)) * scale), int((2 + 16 * (b / 16)) * scale)) == Frame;
}

TEST(ShowUses, TheUsersOfATileAreFramedAndSelectedOneAfterAnother) {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  main.show();
  for (const char* item : {"View_TT", "View_TSAT"}) main.findChild<QAction*>(item)->trigger();
  QWidget* tiles = main.ExistingWindow("TileTable");
  QWidget* tsa = main.ExistingWindow("TSATable");
  test::PlaceApart({&main, tiles, tsa});
  auto* pic1 = tiles->findChild<platform::PictureBox*>("pic1");
  auto* tsapic = tsa->findChild<platform::PictureBox*>("tsapic");
  Program& p = editor.Prog();
  const uint8_t tile = 0x10;  // a tile of several blocks
  const std::vector<uint8_t> users = UsesOf(LevelOf(p), UseKind::Tile, tile).Blocks;
  ASSERT_GE(users.size(), 2u);

  const QPoint at(16 * (tile % 16) + 8, 16 * (tile / 16) + 8);
  const QStringList offered = RightClickChoose(pic1, at, "Show &Uses");
  EXPECT_EQ(offered, (QStringList{"Show &Uses", "Select &Next Use"}));
  const QImage shown = test::FlushedPixels(tsapic);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(Framed(shown, tsapic, b), std::count(users.begin(), users.end(), b) > 0)
        << "block " << b;

  p.TsaSelRow = 0, p.TsaSelCol = 0;
  for (size_t i = 0; i < users.size() + 1; ++i) {
    RightClickChoose(pic1, at, "Select &Next Use");
    EXPECT_EQ(16 * p.TsaSelRow + p.TsaSelCol, users[i % users.size()]) << "use " << i;
  }
  EXPECT_TRUE(RightClickChoose(pic1, at, "&Clear Uses").contains("&Clear Uses"));
  EXPECT_FALSE(main.Uses().Shown());
  const QImage cleared = test::FlushedPixels(tsapic);
  for (const uint8_t b : users) EXPECT_FALSE(Framed(cleared, tsapic, b)) << "block " << int(b);
}

}  // namespace
}  // namespace kstv
