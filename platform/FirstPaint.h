// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a start-up as the start-up benchmark measures it: once each of
// the given windows has painted and that paint has reached the screen, the
// process ends at once with status 0 (what follows, tear-down included, is no
// part of a start).
#include <QList>

class QWidget;

namespace kstv::platform {

// Watches windows (top-level widgets, shown or about to be) for their first
// paint; ends the process at the first turn of the event loop after the last
// of them has painted.
void ExitOnceAllPainted(const QList<QWidget*>& windows);

}  // namespace kstv::platform
