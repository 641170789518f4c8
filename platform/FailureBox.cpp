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
    std::string last;
    bool showing = false;
  };
  auto state = std::make_shared<State>();
  state->parent = parent;
  return [state](const std::string& message) {
    // While a box is open, or for the same failure again, nothing more is shown.
    if (state->showing || message == state->last) return;
    state->last = message;
    state->showing = true;
    ShowFailureBox(state->parent, message);
    state->showing = false;
  };
}

}  // namespace kstv::platform
