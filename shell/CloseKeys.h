// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Esc and Ctrl+W close a tool window, whichever of its controls has the focus.
class QWidget;

namespace kstv {

void AddCloseKeys(QWidget& window);

}  // namespace kstv
