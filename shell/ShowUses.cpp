// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShowUses.h"

#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <functional>

#include "config/Errors.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "views/SbdView.h"
#include "windows/SbdEditor.h"

namespace kstv {

namespace {

using Thing = ShowUses::Thing;

// A window without that bar counts as standing at 0.
int ScrollValue(const QWidget& window, const char* bar) {
  const auto* scroll = window.findChild<QScrollBar*>(bar);
  return scroll ? scroll->value() : 0;
}

// Numbers the 16-pixel squares of a 256 by 256 picture row by row: pixel (35, 20) lies in row 1,
// column 2, which gives 18. The bounds test keeps the result within 0..255, so the cast loses
// nothing.
std::optional<Thing> Square16(UseKind kind, int x, int y) {
  if (x < 0 || y < 0 || x >= 256 || y >= 256) return std::nullopt;
  return Thing{kind, static_cast<uint8_t>(16 * (y / 16) + x / 16)};
}

// The cells of the layout a picture shows that hold one of the users.
std::vector<QRect> CellsOf(const LevelUses& uses, int layout) {
  // Cells are 32 pixels square: column 3, row 2 is framed at (96, 64).
  std::vector<QRect> cells;
  for (const LayoutCell& c : uses.Cells)
    if (c.Layout == layout) cells.emplace_back(32 * c.Column, 32 * c.Row, 32, 32);
  return cells;
}

// A picture that offers the menu and shows frames: what lies at a pixel, and
// which of the users it frames.
struct UsesPicture {
  // Window and Picture are matched against Qt object names, so renaming a widget silently takes it
  // out of the table.
  const char* Window;
  const char* Picture;
  // Null for a picture that only shows frames and offers no menu.
  std::optional<Thing> (*At)(const Program& p, const QWidget& window, int x, int y);
  std::vector<QRect> (*Frames)(const Program& p, const QWidget& window, const LevelUses& uses);
  const char* Scroll;  // the scroll bar that changes what it shows
};

// Attach, ThingAt and Refresh all work from this table. A window with several pictures has a row
// for each, and the Tile Table's row always gives no frames, as nothing in the chain uses
// something to make a tile.
const std::array<UsesPicture, 5> UsesPictures{{
    {"TileTable", "pic1",
     [](const Program&, const QWidget&, int x, int y) { return Square16(UseKind::Tile, x, y); },
     [](const Program&, const QWidget&, const LevelUses&) { return std::vector<QRect>{}; },
     nullptr},
    {"TSATable", "tsapic",
     [](const Program&, const QWidget&, int x, int y) { return Square16(UseKind::Block, x, y); },
     [](const Program&, const QWidget&, const LevelUses& uses) {
       // The reverse of Square16: block 37 is row 2, column 5, framed at (80, 32).
       std::vector<QRect> cells;
       for (const uint8_t b : uses.Blocks) cells.emplace_back(16 * (b % 16), 16 * (b / 16), 16, 16);
       return cells;
     },
     nullptr},
    {"SBDSpecial", "ObjBrowsePic",
     [](const Program&, const QWidget& window, int x, int y) -> std::optional<Thing> {
       // The same pixel means another structure on another page, so the page is read from the bar
       // at the time of the click.
       const auto spot = BrowserSpotAt(ScrollValue(window, "VScroll1"), x, y);
       if (!spot) return std::nullopt;
       return Thing{UseKind::Structure, static_cast<uint8_t>(spot->Structure)};
     },
     [](const Program&, const QWidget& window, const LevelUses& uses) {
       std::vector<QRect> cells;
       // Users on other pages get no frame now; the bar's valueChanged runs Refresh, which picks
       // them up when their page is shown.
       const int page = ScrollValue(window, "VScroll1");
       for (const uint8_t s : uses.Structures)
         if (BrowserPageOf(s) == page)
           cells.emplace_back(BrowserSquareX(s), BrowserSquareY(s), BrowserSquare, BrowserSquare);
       return cells;
     },
     "VScroll1"},
    {"SBDSpecial", "ScreenPic",
     [](const Program& p, const QWidget& window, int x, int y) -> std::optional<Thing> {
       // Must come before the lookup below: a pixel outside would index past the 8 by 8 cells or
       // into a wrong row.
       if (x < 0 || y < 0 || x >= 256 || y >= 256) return std::nullopt;
       const auto layout = static_cast<uint8_t>(ScrollValue(window, "ScrnScroll"));
       // Pixel (100, 70) is column 3, row 2, so entry 8 * 2 + 3 = 19 of the layout.
       return Thing{UseKind::Structure, LevelOf(p).LayoutStructures(layout)[8 * (y / 32) + x / 32]};
     },
     [](const Program&, const QWidget& window, const LevelUses& uses) {
       return CellsOf(uses, ScrollValue(window, "ScrnScroll"));
     },
     "ScrnScroll"},
    {"EnemEd", "ScreenPic", nullptr,
     [](const Program& p, const QWidget&, const LevelUses& uses) {
       // The layout follows the program's CurScreen, not the position of the window's scroll bar.
       return CellsOf(uses, LevelOf(p).ScreenLayout(p.CurScreen));
     },
     "ScrnScroll"},
}};

// The first of numbers after current, round to the first.
template <class T>
std::optional<T> NextAfter(const std::vector<T>& numbers, int current) {
  // Takes the first larger number in list order, so it steps upwards only through an ascending
  // list: of 3, 9, 20 the one after 9 is 20, and after 20 it is 3 again. A sole user that is
  // already current is returned itself.
  if (numbers.empty()) return std::nullopt;
  for (const T n : numbers)
    if (static_cast<int>(n) > current) return n;
  return numbers.front();
}

}  // namespace

// May be called again for the same window without doubling its menus or refreshes.
void ShowUses::Attach(QWidget& window) {
  for (const UsesPicture& u : UsesPictures) {
    if (window.objectName() != u.Window) continue;
    auto* picture = window.findChild<platform::PictureBox*>(u.Picture);
    if (!picture) continue;
    // The policy doubles as the mark that the menu is connected; Qt::UniqueConnection does not
    // work with a lambda.
    if (u.At && picture->contextMenuPolicy() != Qt::CustomContextMenu) {
      picture->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(picture, &QWidget::customContextMenuRequested, this,
              [this, &window, picture](const QPoint& at) { MenuAt(window, *picture, at); });
    }
    if (auto* scroll = u.Scroll ? window.findChild<QScrollBar*>(u.Scroll) : nullptr)
      connect(scroll, &QScrollBar::valueChanged, this, &ShowUses::Refresh, Qt::UniqueConnection);
  }
  Refresh();
}

std::optional<Thing> ShowUses::ThingAt(QWidget& window, const platform::PictureBox& picture, int x,
                                       int y) const {
  for (const UsesPicture& u : UsesPictures)
    if (u.At && window.objectName() == u.Window && picture.objectName() == u.Picture)
      return u.At(main_.Prog(), window, x, y);
  return std::nullopt;
}

void ShowUses::MenuAt(QWidget& window, platform::PictureBox& picture, const QPoint& at) {
  std::optional<Thing> thing;
  // The widget position less 2 each way is the image pixel: (37, 22) becomes (35, 20). A lookup
  // that fails leaves thing empty, and no menu opens.
  main_.Guard().Run([&] { thing = ThingAt(window, picture, at.x() - 2, at.y() - 2); });
  if (!thing) return;
  QMenu menu(&picture);
  menu.setObjectName("UsesMenu");
  QAction* show = menu.addAction("Show &Uses");
  QAction* next = menu.addAction("Select &Next Use");
  QAction* clear = shown_ ? menu.addAction("&Clear Uses") : nullptr;
  QAction* chosen = menu.exec(picture.mapToGlobal(at));
  main_.Guard().Run([&] {
    if (chosen == show) ShowUsesOf(*thing);
    if (chosen == next) SelectNextUse(*thing);
    // A dismissed menu gives a null chosen, and clear is null when nothing was framed; without the
    // first test those two would match.
    if (chosen && chosen == clear) Clear();
  });
}

void ShowUses::ShowUsesOf(Thing thing) {
  shown_ = thing;
  Refresh();
}

void ShowUses::Clear() {
  shown_.reset();
  Refresh();
}

// Works the users out afresh from the present bytes, then gives each existing picture in the table
// its frames. With nothing shown, or when the users cannot be read, uses stays empty and the
// pictures are cleared.
void ShowUses::Refresh() {
  std::optional<LevelUses> uses;
  try {
    if (shown_) uses = UsesOf(LevelOf(main_.Prog()), shown_->Kind, shown_->Number);
  } catch (const KstvError&) {
    // A level whose tables leave the image frames nothing; its windows say why.
  }
  for (const UsesPicture& u : UsesPictures) {
    QWidget* window = main_.ExistingWindow(u.Window);
    auto* picture = window ? window->findChild<platform::PictureBox*>(u.Picture) : nullptr;
    if (!picture) continue;
    std::vector<QRect> frames;
    // Caught for each picture, so one whose frames cannot be worked out is left without any while
    // the others still get theirs.
    try {
      if (uses) frames = u.Frames(main_.Prog(), *window, *uses);
    } catch (const KstvError&) {
    }
    // Set even when empty, as this is what removes the earlier frames.
    picture->SetFramedCells(std::move(frames));
  }
}

// The current selection is the starting point, so repeated calls walk through the users and wrap
// round. A tile or block without users changes nothing.
void ShowUses::SelectNextUse(Thing thing) {
  Program& p = main_.Prog();
  const LevelUses uses = UsesOf(LevelOf(p), thing.Kind, thing.Number);
  switch (thing.Kind) {
    case UseKind::Tile:
      // The selection as one block number: row 2, column 5 is 37.
      if (const auto b = NextAfter(uses.Blocks, 16 * p.TsaSelRow + p.TsaSelCol)) {
        main_.View_TSAT_Click();
        main_.SelectBlock(*b);
      }
      break;
    case UseKind::Block:
      if (const auto s = NextAfter(uses.Structures, p.CurStructure)) {
        p.CurStructure = *s;
        main_.View_SBDS_Click();
        // The next structure may lie on another page of the browser, so the page is turned to it.
        if (auto* pages = main_.SBDSpecialWnd().findChild<QScrollBar*>("VScroll1"))
          pages->setValue(BrowserPageOf(*s));
      }
      break;
    case UseKind::Structure:
    case UseKind::Layout: {
      // Opened first, because the layout to go on from is read off this window's bar; it therefore
      // opens even when there is no user.
      main_.View_SBDS_Click();
      auto* layouts = main_.SBDSpecialWnd().findChild<QScrollBar*>("ScrnScroll");
      // The test of layouts guards the setValue below when the bar is not found.
      if (const auto l = NextAfter(uses.Layouts, layouts ? layouts->value() : -1); l && layouts)
        layouts->setValue(*l);
      break;
    }
  }
}

}  // namespace kstv
