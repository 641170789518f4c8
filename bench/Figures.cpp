// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Figures.h"

namespace kstv::bench {

namespace {

// Denominator of most rows below. The text has to equal the name the benchmark is registered
// under, since rows refer to benchmarks by name.
constexpr const char* B = "B.memcpy";
// A QApplication that paints one widget, as a whole process.
constexpr const char* Bare = "FirstPaint.bare";
// Lets a row say RowLoop where a bare true would stand; rows that leave it out keep the field's
// default, false, and are measured once.
constexpr bool RowLoop = true;

// portable, ssse3, avx2, vbmi: ssse3 runs where there is no AVX2, and has the
// goal of such a machine.
constexpr LoopGoals SetDIBitsGoals = {4, 4, 2.5, 1.5};

// Order within a group matters to the reader: a label indented by two spaces continues the row
// above it. Run and Baseline are full benchmark names, argument included, as in DragStep/64. With
// a goal of 3, DrawSbdScreen passes while its median is at most three times that of B.memcpy. A
// goal of 0 only shows the ratio, except in the SetDIBits row, where the table it points to
// replaces the 0. FirstPaint.bare is both a baseline and a row of its own.
constexpr auto FigureRows = std::to_array<Figure>({
    {"B: memcpy of one 257 x 258 x 4-byte image", B, B, 0},
    {"SetDIBits of a 257 x 258 picture", "SetDIBits", B, 0, RowLoop, &SetDIBitsGoals},
    {"DrawSbdScreen: 1,024 tiles, no blit", "DrawSbdScreen", B, 3},
    {"Tile Table Update", "TileTable.Update", B, 8, RowLoop},
    {"  the window shown, events drained", "TileTable.Update.shown", B, 6, RowLoop},
    {"  a click on the shown window, drained", "TileTable.pic1.click", B, 10, RowLoop},
    {"TSA Table Update", "TSATable.Update", B, 8, RowLoop},
    {"  the window shown, events drained", "TSATable.Update.shown", B, 6, RowLoop},
    // The four windows of the shared editor are shown: each redraws the new palette.
    {"  a palette click, 4 windows shown, drained", "TSATable.PalPic.click", B, 30, RowLoop},
    {"Enemy Editor Update", "EnemEd.Update", B, 12, RowLoop},
    {"  the window shown, events drained", "EnemEd.Update.shown", B, 10, RowLoop},
    {"layout paint: a drag over 8 cells, 4 windows shown", "LayoutPaint.drag8.shown", B, 500},
    {"block tile write: a Ctrl click, 4 windows shown", "BlockTiles.click.shown", B, 500},
    {"  layout paint with the Level Map shown too", "LayoutPaint.drag8.withmap.shown", B, 500},
    {"  block tile write with the Level Map shown too", "BlockTiles.click.withmap.shown", B, 500},
    {"Level Map Update, 16 screens, shown, drained", "LevelMap.Update.shown", B, 500},
    {"enemy drag step, 64 four-piece enemies", "DragStep/64", B, 6, RowLoop},
    {"  a mouse move on the shown window, drained", "DragStep.event/64", B, 15, RowLoop},
    {"  the release ending a drag, 4 enemies, drained", "EnemEd.drag.release", B, 20},
    {"palette tick, 4 slots changing (20 blits)", "PalAnimT.tick", B, 12, RowLoop},
    {"  the four windows shown, events drained", "PalAnimT.tick.shown", B, 30, RowLoop},
    {"change of level, the four windows shown", "Level.switch.shown", B, 0},
    {"LoadConfig, 32,767 cells, to a byte scan", "LoadConfig/32767", "ByteScan/32767", 3},
    {"start-up to first Update_Scrn, to reading", "Startup", "ReadStartupFiles", 3},
    {"  reading the three files, to B", "ReadStartupFiles", B, 0},
    {"editor process to its painted main window", "FirstPaint.main", Bare, 1.3, RowLoop},
    {"  with every tool window opened", "FirstPaint.all", Bare, 1.8, RowLoop},
    {"  bare Qt process painting one widget, to B", Bare, B, 0},
    // One 60 Hz frame is about 2,500 B here.
    {"usage of a whole level", "Usage.level", B, 2500},
    {"list of 10,000 scattered changes", "Changes.10000", B, 2500},
    {"BPS of 10,000 scattered changes", "Bps.10000", B, 2500},
    {"Show Unused on or off, four windows shown", "ShowUnused.toggle.shown", B, 2500},
});

// Here the name stands without an argument, because the fit takes all the sizes of a family
// together. LoadConfig/32767 and DragStep/64 also serve as rows of the table above, so changing
// their registered arguments affects both tables.
constexpr auto GrowthRows = std::to_array<Growth>({
    {"LoadConfig at 1K, 8K, 32K cells", "LoadConfig"},
    {"drag step at 1, 16, 64, 255 enemies", "DragStep", RowLoop},
    {"replay of 50, 200, 800 open/close", "Replay"},
});

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const Figure> Figures() { return FigureRows; }
std::span<const Growth> Growths() { return GrowthRows; }

double GoalOn(const Figure& figure, RowConverter::Path loop) {
  // A table, where there is one, wins over Goal. The enumerator's value is the index, unchecked,
  // so it must lie in 0 to 3 and follow the order portable, ssse3, avx2, vbmi: SetDIBits gets 2.5
  // at index 2, while DrawSbdScreen gets 3 on every loop.
  return figure.ByLoop ? (*figure.ByLoop)[static_cast<size_t>(loop)] : figure.Goal;
}

}  // namespace kstv::bench
