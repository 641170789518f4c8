// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// KSTV_EXIT_AT_FIRST_PAINT, which the start-up benchmark sets: "main" ends the
// editor as soon as its shown main window has painted; "all" first opens
// every tool window as its menu item or button does and ends it once all
// of them and the main window have painted. Unset or empty: nothing happens; another value
// is reported on stderr and ignored.
namespace kstv {

class KSTV_Main;

// Call once the main window is shown.
void ExitAtFirstPaintIfAsked(KSTV_Main& main);

}  // namespace kstv
