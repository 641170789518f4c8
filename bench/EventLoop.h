// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What follows a user's event before the next one is handled: the event loop
// runs until nothing is pending (posted events such as deferred repaints and
// delayed layouts, and timers already due), so that a figure counts them.
namespace kstv::bench {

// Processes events until a pass delivers none; a std::runtime_error when the
// loop does not come to rest within a few hundred passes.
void DrainEventLoop();

}  // namespace kstv::bench
