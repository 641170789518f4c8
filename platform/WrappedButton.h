// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button whose caption wraps onto as many centred lines as its width
// needs, as the designs' narrow, tall buttons show their captions. text()
// stays the caption as designed.
#include <QPushButton>

namespace kstv::platform {

class WrappedButton : public QPushButton {
  Q_OBJECT

 public:
  WrappedButton(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kstv::platform
