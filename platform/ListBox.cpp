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
      KeepsGeometry(topLeft.row())) {
    // What the list view adds to this, a layout of every item, would give
    // them the places they have: the items are repainted in them.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  QListWidget::dataChanged(topLeft, bottomRight, roles);
}

bool ListBox::KeepsGeometry(int first) const {
  // With one size for all items, the first item's size is the size of each;
  // in a list of one column as wide as the view, an item as wide as the view
  // or narrower leaves the items' rectangles and the scroll ranges as they are.
  const QModelIndex top = model()->index(0, modelColumn(), rootIndex());
  if (!top.isValid() || !uniformItemSizes() || isWrapping() || viewMode() != ListMode ||
      flow() != TopToBottom || gridSize().isValid())
    return false;
  if (first > 0) return true;  // only the first item's size counts
  const QRect shown = visualRect(top);
  const QSize hint = sizeHintForIndex(top);
  return shown.height() == hint.height() && shown.width() == viewport()->width() &&
         hint.width() <= viewport()->width() && horizontalScrollBar()->maximum() == 0;
}

}  // namespace kstv::platform
