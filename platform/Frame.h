// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame (group box) that paints from a StylePaintCache: the same pixels as
// a QGroupBox, without drawing them again when a control inside it changes.
#include <QGroupBox>

#include "platform/StylePaintCache.h"

namespace kstv::platform {

class Frame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StylePaintCache cache_;
};

}  // namespace kstv::platform
