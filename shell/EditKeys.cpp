// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/EditKeys.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace kstv {

namespace {

// A text box accepts the shortcut override of its own editing keys, which
// would keep the key from the menu; left unanswered, the key goes to the
// action when it is enabled, and to the box as a key press when it is not.
class EditKeysFilter : public QObject {
 public:
  EditKeysFilter(const QList<QAction*>& actions, QObject* parent) : QObject(parent) {
    for (QAction* action : actions) actions_.push_back(action);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QPointer<QAction>& action : actions_)
      if (action && action->isEnabled() && action->shortcuts().contains(keys)) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  QList<QPointer<QAction>> actions_;
};

}  // namespace

void LeaveEditKeysToMenu(QWidget& window, const QList<QAction*>& actions) {
  auto* filter = new EditKeysFilter(actions, &window);
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) box->installEventFilter(filter);
}

}  // namespace kstv
