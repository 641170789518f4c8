// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kestrova-export [--dir DIR] [--ticks K] [--events FILE] COMMAND ARGS...
namespace kstv::exporttool {

// Runs the command line; prints a one-line message on stderr and returns 1 on
// any failure, writing nothing.
int RunExport(int argc, char** argv);

}  // namespace kstv::exporttool
