// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DiskBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kstv {

// Builds the label and buttons once and starts hidden; Show then sets the text and places the bar
// by hand over its parent's top edge, so it needs a parent widget.
DiskBar::DiskBar(QWidget* parent, const char* name, std::vector<Button> buttons) : QFrame(parent) {
  setObjectName(name);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 3, 4, 3);
  column->setSpacing(3);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  text_->setForegroundRole(QPalette::ToolTipText);
  column->addWidget(text_);
  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  for (Button& b : buttons) {
    auto* button = new QPushButton(b.Text, this);
    button->setObjectName(b.Name);
    button->setFocusPolicy(Qt::NoFocus);  // the user's focus stays where it was
    // Hiding comes first, so an action that calls Show again leaves the bar up.
    connect(button, &QPushButton::clicked, this, [this, action = std::move(b.Action)] {
      hide();
      action();
    });
    row->addWidget(button);
  }
  column->addLayout(row);
  hide();
}

void DiskBar::Show(const QString& text, const DiskBar* above) {
  text_->setText(text);
  const int width = parentWidget()->width();
  // bottom() is the last row inside the rectangle: a bar of height 30 at top 0 has bottom 29, so
  // this one starts at 30.
  const int top = above && above->isVisible() ? above->geometry().bottom() + 1 : 0;
  // Wrapped text makes the height depend on the width; sizeHint serves when the layout gives no
  // such height.
  setGeometry(0, top, width,
              heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
  raise();
  show();
}

QString DiskBar::Text() const { return text_->text(); }

}  // namespace kstv
