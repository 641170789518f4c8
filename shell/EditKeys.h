// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Edit menu's Undo and Redo keys win over a focused text box of a tool
// window: its own text undo is of no use once Enter has committed the value,
// which is when the user reaches for Ctrl+Z.
#include <QList>

class QAction;
class QWidget;

namespace kstv {

// The text boxes of window leave the shortcuts of actions to the actions.
void LeaveEditKeysToMenu(QWidget& window, const QList<QAction*>& actions);

}  // namespace kstv
