// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar across the top of the main window's client area: a line of text and
// its buttons, for what happened on disk while the user works (no modal box
// in the middle of a drag). A click on a button hides the bar, then runs the
// button's action.
#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QLabel;

namespace kstv {

class DiskBar : public QFrame {
 public:
  struct Button {
    const char* Name;  // the object name
    const char* Text;
    std::function<void()> Action;
  };
  DiskBar(QWidget* parent, const char* name, std::vector<Button> buttons);
  // Shows text on the bar, below `above` when that one is shown too.
  void Show(const QString& text, const DiskBar* above = nullptr);
  QString Text() const;

 private:
  QLabel* text_;
};

}  // namespace kstv
