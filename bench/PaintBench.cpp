// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the level on the shown windows (the Tile Table, TSA Table, SBD
// Special and Enemy Editor all open), each gesture through the release and
// the event loop drained, so every window that shows the bytes has redrawn:
// a drag over the 8 cells of a layout row, and a Ctrl click writing a tile
// into a block's quarter. Each iteration writes other bytes than the last.
// The same again with the Level Map shown too, which draws every screen again
// at each change; and the map's whole redraw alone.
#include <stdexcept>
#include <string>

#include "bench/Benchmarks.h"
#include "bench/EventLoop.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/uisupport/PictureMouse.h"
#include "windows/LevelMap.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"

namespace kstv::bench {

namespace {

Editor& ShownEditor(Fixtures& fixtures, bool map) {
  Editor& editor =
      fixtures.OpenEditor(map ? "plain-map-shown" : "plain-shown", "plain", PlainDemo());
  for (const char* name : {"TileTable", "TSATable", "SBDSpecial", "EnemEd"})
    editor.Main->OpenWindow(name);
  if (map) editor.Main->OpenWindow("LevelMap");
  DrainEventLoop();
  return editor;
}

void Check(Editor& editor, bool wrote) {
  if (!editor.Failures.empty()) throw std::runtime_error(editor.Failures.front());
  if (!wrote) throw std::logic_error("the gesture wrote nothing");
}

// Layout 0 (screen 0's, which the Enemy Editor shows), its row 6 painted with
// structures 5 and 6 in turn.
void LayoutPaint(benchmark::State& state, Fixtures& fixtures, bool map) {
  Editor& editor = ShownEditor(fixtures, map);
  Program& p = editor.Prog();
  SBDSpecial& w = editor.Main->SBDSpecialWnd();
  w.Update();  // layout 0
  test::PictureMouse mouse(w.ScreenPic());
  bool five = false;
  for (auto _ : state) {
    five = !five;
    p.CurStructure = five ? 5 : 6;
    mouse.Press(Qt::LeftButton, {16, 6 * 32 + 16});
    for (int col = 1; col < 8; ++col) mouse.Move({32.0 * col + 16, 6 * 32 + 16}, Qt::LeftButton);
    mouse.Release(Qt::LeftButton, {7 * 32 + 16, 6 * 32 + 16});
    DrainEventLoop();
  }
  const uint8_t painted = LevelOf(p).LayoutStructures(0)[8 * 6 + 3];
  Check(editor, painted == 5 || painted == 6);
}

// Block 21's top-left quarter takes tiles 9A and 9B in turn.
void BlockTileWrite(benchmark::State& state, Fixtures& fixtures, bool map) {
  Editor& editor = ShownEditor(fixtures, map);
  Program& p = editor.Prog();
  test::PictureMouse mouse(editor.Main->TSATableWnd().Tsapic());
  mouse.HoldKeys(Qt::ControlModifier);
  p.TileSelRow = 9;
  bool first = false;
  for (auto _ : state) {
    first = !first;
    p.TileSelCol = first ? 10 : 11;
    mouse.Click(Qt::LeftButton, {1 * 16 + 4, 2 * 16 + 4});
    DrainEventLoop();
  }
  const uint8_t tile = LevelOf(p).Byte(LevelEntry::BlockTiles, 0x21);
  Check(editor, tile == 0x9A || tile == 0x9B);
}

// Every screen of the level composed and painted again, the map shown.
void MapUpdate(benchmark::State& state, Fixtures& fixtures) {
  Editor& editor = ShownEditor(fixtures, true);
  LevelMap& map = editor.Main->LevelMapWnd();
  for (auto _ : state) {
    map.Update();
    DrainEventLoop();
  }
  Check(editor, map.Map().width() > 0);
}

}  // namespace

void RegisterPaintBenchmarks(Fixtures& fixtures) {
  for (const bool map : {false, true}) {
    const std::string shown = map ? ".withmap.shown" : ".shown";
    Register("LayoutPaint.drag8" + shown,
             [&fixtures, map](benchmark::State& s) { LayoutPaint(s, fixtures, map); });
    Register("BlockTiles.click" + shown,
             [&fixtures, map](benchmark::State& s) { BlockTileWrite(s, fixtures, map); });
  }
  Register("LevelMap.Update.shown", [&fixtures](benchmark::State& s) { MapUpdate(s, fixtures); });
}

}  // namespace kstv::bench
