// SPDX-License-Identifier: GPL-3.0-or-later
// The list box that repaints a changed item alone must keep every geometry a
// plain list of items of one size gives, whatever the new text's width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPaintEvent>
#include <QScrollBar>
#include <functional>
#include <vector>

#include "platform/ListBox.h"
#include "tests/uisupport/PaintLog.h"

namespace kstv::platform {
namespace {

// Each item's rectangle, the scroll ranges and the texts.
struct Geometry {
  std::vector<QRect> Items;
  // Both maxima stay 0 while the contents fit the view, so a line that grows too wide or too high
  // shows up here as well as in the rectangles.
  int HorizontalMax = 0, VerticalMax = 0;
  QStringList Texts;
  bool operator==(const Geometry&) const = default;
};

// Pending events run first because Qt's item views put off their relayout; without that, the
// rectangles and scroll ranges could still be those from before the last text change.
Geometry GeometryOf(QListWidget& list) {
  QApplication::processEvents();
  Geometry g;
  for (int i = 0; i < list.count(); ++i) {
    g.Items.push_back(list.visualItemRect(list.item(i)));
    g.Texts << list.item(i)->text();
  }
  g.HorizontalMax = list.horizontalScrollBar()->maximum();
  g.VerticalMax = list.verticalScrollBar()->maximum();
  return g;
}

TEST(ListBox, ChangedTextsKeepThePlainListsGeometry) {
  ListBox box;
  QListWidget plain;
  plain.setUniformItemSizes(true);
  // The cast gives both pointers one type, which the braced list needs for its element type to be
  // deduced.
  for (QListWidget* list : {static_cast<QListWidget*>(&box), &plain}) {
    list->setGeometry(0, 0, 169, 95);
    for (int i = 0; i < 12; ++i) list->addItem(QString("1 @ Y=%1 X=20").arg(i, 0, 16));
    list->show();
  }
  const QString wide(60, 'W');
  struct Step {
    const char* Label;
    int Row;
    QString Text;
  };
  const Step steps[] = {
      {"a short text, not the first item", 3, "2F @ Y=A X=12"},
      {"a short text, the first item", 0, "FF @ Y=FF X=FF"},
      {"the first item wider than the view", 0, wide},
      {"the first item two lines high", 0, "A\nB"},
      {"another item two lines high", 5, "C\nD"},
      {"the first item one line again", 0, "1 @ Y=0 X=0"},
      {"the last item", 11, "C @ Y=C X=C"},
      {"the last item wider than the view", 11, wide},
      {"the last item two lines high", 11, "E\nF"},
  };
  // The steps build on each other, as neither list is reset: row 5 is still two lines high when
  // row 0 goes back to one line, and row 11 goes from short to wide to two lines.
  for (const Step& step : steps) {
    box.item(step.Row)->setText(step.Text);
    plain.item(step.Row)->setText(step.Text);
    EXPECT_EQ(GeometryOf(box), GeometryOf(plain)) << step.Label;
  }
}

TEST(ListBox, AChangedItemIsRepaintedAlone) {
  ListBox box;
  box.setGeometry(0, 0, 169, 95);
  for (int i = 0; i < 12; ++i) box.addItem(QString("1 @ Y=%1 X=20").arg(i, 0, 16));
  box.show();
  // The first full paint is delivered here, before the filter goes in, so the log holds only the
  // paints that a changed text causes.
  QApplication::processEvents();
  test::PaintLog log;
  box.viewport()->installEventFilter(&log);
  for (int row : {0, 2}) {
    log.Rects.clear();
    box.item(row)->setText(QString("2F @ Y=%1 X=12").arg(row));
    QApplication::processEvents();
    // This has to stop the test on a mismatch, since front() on an empty log would be undefined.
    ASSERT_EQ(log.Rects.size(), 1u) << row;
    EXPECT_EQ(log.Rects.front(), box.visualItemRect(box.item(row))) << row;
  }
}

}  // namespace
}  // namespace kstv::platform
