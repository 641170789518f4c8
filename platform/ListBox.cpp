// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ListBox.h"

#include <QScrollBar>

namespace kstv::platform {

namespace {

// A change of these roles is a change of the item's text.
bool TextRolesOnly(const QList<int>& roles) {
  if (roles.isEmpty()) return false;  // everything may have changed
  for (int role : roles)
    if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
  return true;
}

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) { setUniformItemSizes(true); }

void ListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QList<int>& roles) {
  // Hidden, the list lays its items out when it is next shown, once.
  if (isVisible() && topLeft.isValid() && topLeft.parent() == rootIndex() && TextRolesOnly(roles) &&
      KeepsGeometry(bottomRight.row())) {
    // What the list view adds to this, a layout of every item, would give
    // them the places they have: the items are repainted in them.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  QListWidget::dataChanged(topLeft, bottomRight, roles);
}

bool ListBox::KeepsGeometry(int last) const {
  // With one size for all items, the view takes the last item's size for each;
  // in a list of one column as wide as the view, a last item as wide as the
  // view or narrower leaves the items' rectangles and the scroll ranges as
  // they are.
  const QModelIndex sample =
      model()->index(model()->rowCount(rootIndex()) - 1, modelColumn(), rootIndex());
  if (!sample.isValid() || !uniformItemSizes() || isWrapping() || viewMode() != ListMode ||
      flow() != TopToBottom || gridSize().isValid())
    return false;
  if (last < sample.row()) return true;  // only the last item's size counts
  const QRect shown = visualRect(sample);
  const QSize hint = sizeHintForIndex(sample);
  return shown.height() == hint.height() && shown.width() == viewport()->width() &&
         hint.width() <= viewport()->width() && horizontalScrollBar()->maximum() == 0;
}

}  // namespace kstv::platform
