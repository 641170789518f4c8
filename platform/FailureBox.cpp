// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FailureBox.h"

#include <QMessageBox>
#include <QPointer>
#include <memory>

namespace kstv::platform {

void ShowFailureBox(QWidget* parent, const std::string& message) {
  QMessageBox::critical(parent, "Kestrova X", QString::fromStdString(message));
}

FailureSink MessageBoxSink(QWidget* parent) {
  struct State {
    QPointer<QWidget> parent;
    bool showing = false;
  };
  auto state = std::make_shared<State>();
  state->parent = parent;
  return [state](const std::string& message) {
    // A box runs its own event loop; failures of the events it lets through
    // are not stacked on top of it.
    if (state->showing) return;
    state->showing = true;
    ShowFailureBox(state->parent, message);
    state->showing = false;
  };
}

}  // namespace kstv::platform
