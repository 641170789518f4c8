// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text boxes whose panel (the frame and the field behind the text) is painted
// from a StylePaintCache: the same pixels, without the style drawing its
// rounded frame again each time the text changes.
class QLineEdit;

namespace kstv::platform {

// Gives box a style of its own: the application's style, with the panel kept.
void KeepPanelPainted(QLineEdit& box);

}  // namespace kstv::platform
