// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of text printed onto a window, kept across repaints: the print
// position starts at the top-left corner and moves down one line per Print.
#include <QColor>
#include <QStringList>
#include <QWidget>

namespace kstv::platform {

class PrintedText : public QWidget {
  Q_OBJECT

 public:
  explicit PrintedText(QWidget* parent);

  // Prints one line at the print position and moves it down a line.
  void Print(const QString& line);
  // Clears what was printed; the print position returns to the top-left corner.
  void Cls();
  const QStringList& Lines() const { return lines_; }
  void SetTextColour(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_;
  QColor textColour_ = Qt::black;
};

}  // namespace kstv::platform
