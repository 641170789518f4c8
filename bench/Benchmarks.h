// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmark groups, each registered on the shared fixtures. Names are the
// keys of the figure table (bench/Figures.cpp).
namespace kstv::bench {

class Fixtures;

// "B.memcpy": the baseline B.
void RegisterBaseline();
// "SetDIBits", "DrawSbdScreen".
void RegisterRenderBenchmarks(Fixtures& fixtures);
// "TileTable.Update", "TSATable.Update", "EnemEd.Update", "PalAnimT.tick", and
// each again with ".shown".
void RegisterWindowBenchmarks(Fixtures& fixtures);
// "DragStep/N" (N enemies on the screen), "DragStep.event/64".
void RegisterEnemyDragBenchmarks(Fixtures& fixtures);
// "TSATable.PalPic.click", "TileTable.pic1.click".
void RegisterClickBenchmarks(Fixtures& fixtures);
// "EnemEd.drag.release": the release that ends a drag, its step kept for recovery.
void RegisterDragReleaseBenchmarks(Fixtures& fixtures);
// "LayoutPaint.drag8.shown", "BlockTiles.click.shown".
void RegisterPaintBenchmarks(Fixtures& fixtures);
// "LoadConfig/N" (N cells), "ByteScan/32767".
void RegisterConfigBenchmarks();
// "Startup", "ReadStartupFiles".
void RegisterStartupBenchmarks(Fixtures& fixtures);
// "FirstPaint.bare", "FirstPaint.main", "FirstPaint.all": whole processes.
void RegisterStartupProcessBenchmarks();
// "Replay/N" (N open and close cycles of a window).
void RegisterReplayBenchmarks(Fixtures& fixtures);
// "Usage.level", "Changes.10000", "Bps.10000", "ShowUnused.toggle.shown".
void RegisterAnswerBenchmarks(Fixtures& fixtures);

}  // namespace kstv::bench
