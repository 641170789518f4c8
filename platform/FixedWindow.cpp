// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FixedWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "platform/Guard.h"

namespace kstv::platform {

namespace {

// Qt keys and the key codes of the designs.
constexpr std::array<std::pair<int, int>, 16> KeyCodes{{
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
}};

constexpr std::array<std::pair<Qt::KeyboardModifier, int>, 3> ShiftCodes{
    {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}}};

}  // namespace

// Modifiers outside the table add nothing; Shift with Alt gives 1 | 4 = 5.
int ShiftCodeOf(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  for (const auto& [modifier, value] : ShiftCodes)
    if (modifiers & modifier) code |= value;
  return code;
}

int KeyCodeOf(int qtKey) {
  for (const auto& [key, code] : KeyCodes)
    if (key == qtKey) return code;
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return qtKey;  // digits and letters keep their character codes
  // Qt numbers its function keys in a row, so F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  return 0;
}

FixedWindow::FixedWindow(const QString& caption, QSize outerSize)
    : designedClient_(outerSize - QSize(FrameWidth, FrameHeight)), client_(new QWidget(this)) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_);
  client_->setFixedSize(designedClient_);
}

FixedWindow::~FixedWindow() {
  if (keyPreview_) qApp->removeEventFilter(this);
}

QMenuBar* FixedWindow::MenuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    // A native menu bar may be shown outside the window, while FixSize counts on its height inside
    // it.
    menuBar_->setNativeMenuBar(false);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
  }
  return menuBar_;
}

QStatusBar* FixedWindow::StatusBar() {
  if (!statusBar_) {
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    layout()->addWidget(statusBar_);
  }
  return statusBar_;
}

// With a designed client of 300 x 200 and a menu bar 20 high, reach starts at 300 x 180; a control
// at y 170 that is 30 high then stretches it to 300 x 200. A status bar is not subtracted, so it
// adds to the window's height.
void FixedWindow::FixSize() {
  QSize client = designedClient_;
  // A designed outer size includes the menu bar.
  if (menuBar_) client.rheight() -= menuBar_->sizeHint().height();
  QRect reach(QPoint(0, 0), client);
  for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    reach = reach.united(child->geometry());
  client_->setFixedSize(reach.size());
  // The layout takes in the client's new size first, as sizeHint() is worked out from it.
  layout()->activate();
  setFixedSize(sizeHint());
}

void FixedWindow::LetResize(QSize smallestClient) {
  // Changing the flags hides a window already on screen, so call this before it is shown, or show
  // it again.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  client_->setMinimumSize(smallestClient);
  // The constructor's setFixedSize also capped the maximum; without lifting it the client could
  // not grow with the window.
  client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(designedClient_);
}

void FixedWindow::SetKeyPreview(bool on, const Guard* guard) {
  // Stored before the early return, so a call with preview already on can still swap the guard.
  // Only the pointer is kept: the guard must outlive its use here.
  keyGuard_ = guard;
  if (on == keyPreview_) return;
  keyPreview_ = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool FixedWindow::eventFilter(QObject* watched, QEvent* event) {
  if (keyPreview_ && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // A key event travels up from the focused control; act on its first receiver.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != this) first = this;
    if (watched == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (const int code = KeyCodeOf(key->key())) {
        const int shift = ShiftCodeOf(key->modifiers());
        // Stays false when the handler fails inside the guard before giving its answer, and the
        // key then goes on to the control.
        bool taken = false;
        if (keyGuard_)
          keyGuard_->Run([&] { taken = KeyDownTaken(code, shift); });
        else
          taken = KeyDownTaken(code, shift);
        if (taken) return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FixedWindow::KeyDown(int) {}

// An override that does not call this one also cuts off KeyDown, which the event filter reaches
// only through here.
bool FixedWindow::KeyDownTaken(int keyCode, int) {
  KeyDown(keyCode);
  return false;
}

}  // namespace kstv::platform
