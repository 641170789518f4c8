// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintedText.h"

#include <QPainter>

namespace kstv::platform {

// Keeps printed lines in a list and redraws them all at each paint, so list order sets their
// places.
PrintedText::PrintedText(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PrintedText::Print(const QString& line) {
  lines_.append(line);
  update();
}

void PrintedText::Cls() {
  lines_.clear();
  update();
}

void PrintedText::SetTextColour(QColor colour) {
  textColour_ = colour;
  update();
}

void PrintedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(textColour_);
  const QFontMetrics metrics(font());
  // drawText takes a baseline: with ascent 11 and height 14, lines sit at 11, 25 and 39.
  int y = metrics.ascent();
  for (const QString& line : lines_) {
    painter.drawText(0, y, line);
    y += metrics.height();
  }
}

}  // namespace kstv::platform
