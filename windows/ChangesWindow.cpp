// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ChangesWindow.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QVBoxLayout>

#include "game/ChangeList.h"
#include "game/Program.h"

namespace kstv {

namespace {

// Shows the unsaved edits as a list and reports the offset of a clicked byte line. Refresh
// rebuilds the whole list from the program's history and its two images, once at the end of
// construction and then whenever it is called. Each byte line carries its offset as item data,
// which is all ItemClicked needs.
constexpr QSize StartSize(560, 360);
constexpr int OffsetRole = Qt::UserRole;
constexpr const char* NoChanges = "No unsaved edits.";

QString ByteLine(const ChangedByte& b) {
  return QString::asprintf("0x%llX: %02X → %02X  ", static_cast<unsigned long long>(b.Offset),
                           b.Old, b.New) +
         QString::fromStdString(b.What);
}

}  // namespace

// Only a reference to program is kept, so the program must outlive this window.
ChangesWindow::ChangesWindow(const Program& program, Chosen chosen)
    : QWidget(nullptr, Qt::Window),
      program_(program),
      chosen_(std::move(chosen)),
      list_(new QListWidget(this)) {
  setObjectName("Changes");
  setWindowTitle("Changes");
  list_->setObjectName("ChangesList");
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemClicked, this, &ChangesWindow::ItemClicked);
  resize(StartSize);
  Refresh();
}

void ChangesWindow::Refresh() {
  const std::vector<ChangeGroup> groups =
      ListChanges(LevelOf(program_), program_.RomImage.History(), program_.RomImageAsRead.Bytes(),
                  program_.RomImage.Bytes());
  // Clearing deletes the old items, so no item pointer may be kept across a Refresh.
  list_->clear();
  if (groups.empty()) list_->addItem(NoChanges);
  for (const ChangeGroup& g : groups) {
    auto* step = new QListWidgetItem(QString::fromStdString(g.Step), list_);
    QFont bold = step->font();
    bold.setBold(true);
    step->setFont(bold);
    for (const ChangedByte& b : g.Bytes) {
      auto* line = new QListWidgetItem("  " + ByteLine(b), list_);
      // Only byte lines get this data; step headings and the line for no edits stay without it.
      line->setData(OffsetRole, static_cast<qlonglong>(b.Offset));
    }
  }
}

QStringList ChangesWindow::Lines() const {
  QStringList lines;
  for (int i = 0; i < list_->count(); ++i) lines << list_->item(i)->text();
  return lines;
}

void ChangesWindow::ItemClicked(QListWidgetItem* item) {
  const QVariant offset = item->data(OffsetRole);
  // A heading's data is invalid, so clicking it does nothing, and an empty callback is never
  // called.
  if (offset.isValid() && chosen_) chosen_(static_cast<FileOffset>(offset.toLongLong()));
}

}  // namespace kstv
