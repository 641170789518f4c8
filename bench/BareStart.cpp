// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up figures compare the editor with: a program that starts a
// QApplication and shows one widget with a line of text, and ends once it has
// painted, as the editor does under KSTV_EXIT_AT_FIRST_PAINT.
#include <QApplication>
#include <QLabel>

#include "platform/FirstPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel widget("Kestrova X");
  widget.resize(312, 208);  // the main window's size
  widget.show();
  kstv::platform::ExitOnceAllPainted({&widget});
  return QApplication::exec();
}
