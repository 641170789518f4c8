// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks on the shown windows as the user makes them: a press and a release
// sent to the picture, then the event loop run until nothing is pending. The
// TSA Table's palette click gives the selected block another palette (two
// rows in turn, so every click changes it); the Tile Table's click moves the
// mark between two cells.
#include <stdexcept>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv::bench {

namespace {

// Clicks at the two places in turn.
void AlternateClicks(benchmark::State& state, QWidget& picture, QPointF first, QPointF second) {
  test::PictureMouse mouse(picture);
  bool atFirst = false;
  for (auto _ : state) {
    atFirst = !atFirst;
    mouse.Click(Qt::LeftButton, atFirst ? first : second);
    DrainEventLoop();
  }
}

void Check(Editor& editor) {
  if (!editor.Failures.empty()) throw std::runtime_error(editor.Failures.front());
}

// Palette rows 1 and 2 of PalPic, 16 pixels apart.
void TsaPaletteClick(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("plain-shown", "plain", PlainDemo());
  editor.Main->View_TSAT_Click();
  DrainEventLoop();
  TSATable& w = editor.Main->TSATableWnd();
  const GameLevel level = LevelOf(editor.Prog());
  const RomPos attribute = level.Position(LevelEntry::BlockAttributes, 0);
  AlternateClicks(state, w.PalPic(), {5, 16 + 5}, {5, 32 + 5});
  Check(editor);
  if ((editor.Prog().RomImage.At(attribute, "the block's attribute") & 3) == 0)
    throw std::logic_error("the clicks gave the block no palette");
}

// Cells (2, 3) and (9, 12) of pic1, 16 pixels a cell.
void TileTableClick(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("plain-shown", "plain", PlainDemo());
  editor.Main->View_TT_Click();
  DrainEventLoop();
  Program& p = editor.Prog();
  AlternateClicks(state, editor.Main->TileTableWnd().Pic1(), {3 * 16 + 4, 2 * 16 + 4},
                  {12 * 16 + 4, 9 * 16 + 4});
  Check(editor);
  if (p.TileSelRow != 2 && p.TileSelRow != 9) throw std::logic_error("the clicks marked no cell");
}

}  // namespace

void RegisterClickBenchmarks(Fixtures& fixtures) {
  Register("TSATable.PalPic.click",
           [&fixtures](benchmark::State& s) { TsaPaletteClick(s, fixtures); });
  Register("TileTable.pic1.click",
           [&fixtures](benchmark::State& s) { TileTableClick(s, fixtures); });
}

}  // namespace kstv::bench
