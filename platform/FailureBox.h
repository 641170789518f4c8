// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's failure sink: a message box titled "Kestrova X". While one is
// open, further failures are not shown.
#include "platform/Guard.h"

class QWidget;

namespace kstv::platform {

FailureSink MessageBoxSink(QWidget* parent);

// Shows message in a message box titled "Kestrova X" (start-up failures).
void ShowFailureBox(QWidget* parent, const std::string& message);

}  // namespace kstv::platform
