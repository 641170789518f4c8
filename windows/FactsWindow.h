// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Inspector: what lies under the pointer on a picture of any tool window,
// and where its bytes are in the game image, as text to select and copy. It
// reads the program and changes nothing; the host hands it the pointer.
#include <QWidget>

class QPlainTextEdit;

namespace kstv {

struct Program;
struct PointerPlace;

class Inspector : public QWidget {
  Q_OBJECT

 public:
  explicit Inspector(const Program& program);

  // Shows what lies at place, read now.
  void ShowFactsAt(const PointerPlace& place);
  // The text shown.
  QString Text() const;

 private:
  void ShowLines(const QStringList& lines);

  const Program& program_;
  QPlainTextEdit* text_;
  QString shown_;
};

}  // namespace kstv
