// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list box whose items' texts change in place (the Enemy Editor's list, one
// item rewritten at every step of a drag). Its items take one size, and an
// item whose new text keeps the list's geometry is repainted alone: a plain
// list lays every item out again and repaints all of them.
#include <QListWidget>

namespace kstv::platform {

class ListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override;

 private:
  // Whether laying the items out again, after a change of the texts of items
  // up to row last, would leave every item's rectangle as it is.
  bool KeepsGeometry(int last) const;
};

}  // namespace kstv::platform
