// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edits of the demo level as events lines, each changing bytes of its own, and
// their replay into an editor in this process (the export tool's replay).
#include <string>

#include "app/export/EventScript.h"
#include "shell/KSTV_Main.h"

namespace kstv::test {

// Block 0x21 (row 2, column 1) gets palette 2, then block type 5.
inline const char* const PaletteOf21 =
    "open TSATable\ndown TSATable.tsapic 1 24 40\ndown TSATable.PalPic 1 10 40\n";
inline const char* const TypeOf21 = "choose TSATable.BlockTypeList 5\n";
// Block 0x35 (row 3, column 5) gets palette 0.
inline const char* const PaletteOf35 =
    "open TSATable\ndown TSATable.tsapic 1 88 56\ndown TSATable.PalPic 1 10 8\n";
// Enemy 3 of screen 0 (X 0xD0, Y 0xA0), hovered and dragged up and left.
inline const char* const DragEnemy3 =
    "open EnemEd\nmove EnemEd.ScreenPic 0 208 160\ndown EnemEd.ScreenPic 1 208 160\n"
    "move EnemEd.ScreenPic 1 150 100\nmove EnemEd.ScreenPic 1 148 70\n";

inline void Replay(KSTV_Main& main, const std::string& events) {
  exporttool::ReplayEvents(main, exporttool::ParseEventScript(events), [] {});
}

}  // namespace kstv::test
