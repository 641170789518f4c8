// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The designs' fonts, or the nearest this machine has.
#include <QFont>

namespace kstv::platform {

// "MS Sans Serif" at pointSize, falling back to a similar sans-serif face.
QFont MsSansSerif(double pointSize, bool bold);

}  // namespace kstv::platform
