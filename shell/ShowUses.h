// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Show Uses" and "Select Next Use": the context menu of a cell of the Tile
// Table, the TSA Table, SBD Special's browser and screen. Show Uses frames,
// in every open window, what uses the tile, block or structure there through
// the chain the screens read (game/LevelUses.h): the blocks on the TSA Table,
// the structures on the browser's page, the cells of the layout shown on SBD
// Special and on the Enemy Editor's screen. Select Next Use selects the next
// of its direct users after the one selected now, in its window.
#include <QObject>
#include <optional>

#include "game/LevelUses.h"

class QPoint;
class QWidget;

namespace kstv {

class KSTV_Main;

namespace platform {
class PictureBox;
}

class ShowUses : public QObject {
  Q_OBJECT

 public:
  explicit ShowUses(KSTV_Main& main) : main_(main) {}

  // The thing whose users are framed, if any.
  struct Thing {
    UseKind Kind;
    uint8_t Number;
  };
  const std::optional<Thing>& Shown() const { return shown_; }

  // window's pictures get their menus and frames (a window opened).
  void Attach(QWidget& window);
  // The frames follow the bytes and what the windows show.
  void Refresh();
  // The menu's items for the thing at image pixel (x, y) of picture.
  void ShowUsesOf(Thing thing);
  // Nothing framed any more (another level: its numbers are other things).
  void Clear();
  void SelectNextUse(Thing thing);
  // What lies at image pixel (x, y) of the named window's picture.
  std::optional<Thing> ThingAt(QWidget& window, const platform::PictureBox& picture, int x,
                               int y) const;

 private:
  void MenuAt(QWidget& window, platform::PictureBox& picture, const QPoint& at);

  KSTV_Main& main_;
  std::optional<Thing> shown_;
};

}  // namespace kstv
