// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Changes": the unsaved edits against the image as opened, grouped by the
// step that made them, each line a byte's offset, old → new and what it is.
// A click on a line asks the host to show that thing in its window. It reads
// the program and changes nothing; the host tells it when the history moved.
#include <QWidget>
#include <functional>

#include "game/GameImage.h"

class QListWidget;
class QListWidgetItem;

namespace kstv {

struct Program;

class ChangesWindow : public QWidget {
  Q_OBJECT

 public:
  using Chosen = std::function<void(FileOffset offset)>;
  ChangesWindow(const Program& program, Chosen chosen);

  // Lists the changes as they stand now.
  void Refresh();
  // The lines shown, for the tests.
  QStringList Lines() const;

 private:
  void ItemClicked(QListWidgetItem* item);

  const Program& program_;
  Chosen chosen_;
  QListWidget* list_;
};

}  // namespace kstv
