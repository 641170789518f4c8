// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rectangles of the paint events an object receives while this filter is
// installed on it.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <vector>

namespace kstv::test {

struct PaintLog : QObject {
  std::vector<QRect> Rects;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Rects.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

}  // namespace kstv::test
