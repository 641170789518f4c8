// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one QApplication of a fuzz target that drives windows: offscreen, quiet,
// in the windows' design font, ended before the leak check at exit as a
// program's own QApplication is.
#include <QApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <cstdio>
#include <cstdlib>

#include "platform/Fonts.h"

namespace kstv::fuzz {

inline void StartApplication(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own warnings would only slow the run down.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  static QApplication* app = new QApplication(*argc, *argv);  // one for the whole run
  // Qt makes its input devices, and the list that holds them, at the first key
  // event; made now, before the handler below, the list is destroyed after it.
  QInputDevice::primaryKeyboard();
  QPointingDevice::primaryPointingDevice();
  std::atexit([] { delete app; });
  QApplication::setFont(platform::MsSansSerif(8.25, false));
}

}  // namespace kstv::fuzz
