// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StatusLine.h"

#include <QLabel>
#include <QStatusBar>

#include "shell/PathText.h"

namespace kstv {

StatusLine::StatusLine(QStatusBar& bar) : action_(new QLabel(&bar)), image_(new QLabel(&bar)) {
  bar.setObjectName("StatusBar");
  action_->setObjectName("LastAction");
  image_->setObjectName("ImageField");
  // A long message is cut at the bar's end rather than growing the fixed window.
  action_->setMinimumWidth(0);
  action_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar.addWidget(action_, 1);
  bar.addPermanentWidget(image_);
}

void StatusLine::Said(const QString& action) {
  action_->setText(action);
  action_->setToolTip(action);
}

void StatusLine::ShowImage(const std::filesystem::path& image, const QString& name) {
  image_->setText(name);
  image_->setToolTip(image.empty() ? QString() : PathText(image));
}

QString StatusLine::LastAction() const { return action_->text(); }

}  // namespace kstv
