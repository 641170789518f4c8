// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/RecentImages.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <system_error>

#include "shell/PathText.h"

namespace kstv {

namespace {

// Keeps the File menu's list of recent images in step with an in-memory list of path texts and,
// once given, the settings. Changes made by Add, Clear and Choose go through Store, which writes
// the settings before Rebuild makes the menu items anew and calls OnChange. Until UseSettings is
// called, the list lives only in memory.
constexpr const char* Key = "recent/images";

}  // namespace

RecentImages::RecentImages(QMenu& menu, Open open, Missing missing)
    : menu_(menu), open_(std::move(open)), missing_(std::move(missing)) {
  Rebuild();
}

RecentImages::~RecentImages() = default;

// settings must not be null. The list read replaces whatever was added before, and entries beyond
// Kept are cut off.
void RecentImages::UseSettings(std::unique_ptr<QSettings> settings) {
  settings_ = std::move(settings);
  images_ = settings_->value(Key).toStringList().mid(0, Kept);
  Rebuild();
}

void RecentImages::Add(const std::filesystem::path& image) {
  const QString text = PathText(image);
  // Compared as text, so an image added again moves to the top, but two spellings of one path stay
  // two entries.
  images_.removeAll(text);
  images_.prepend(text);
  while (images_.size() > Kept) images_.removeLast();
  Store();
}

void RecentImages::Clear() {
  images_.clear();
  Store();
}

std::vector<std::filesystem::path> RecentImages::Images() const {
  std::vector<std::filesystem::path> images;
  for (const QString& text : images_) images.push_back(PathOf(text));
  return images;
}

void RecentImages::Store() {
  if (settings_) {
    settings_->setValue(Key, images_);
    settings_->sync();
  }
  Rebuild();
}

void RecentImages::Rebuild() {
  // The action being chosen may be among these: it goes at the next turn of the loop.
  for (QAction* old : menu_.actions()) {
    menu_.removeAction(old);
    old->deleteLater();
  }
  // The numbers run from 1 to 8, so each mnemonic is a single digit.
  for (qsizetype i = 0; i < images_.size(); ++i) {
    const std::filesystem::path image = PathOf(images_[i]);
    // "&1 my-game.nes", the folder in the tooltip.
    QAction* action = menu_.addAction(
        QString("&%1 %2").arg(i + 1).arg(PathText(image.filename()).replace('&', "&&")));
    action->setObjectName(QString("File_Recent_%1").arg(i + 1));
    action->setToolTip(images_[i]);
    connect(action, &QAction::triggered, this, [this, image] { Choose(image); });
  }
  menu_.addSeparator();
  QAction* clear = menu_.addAction("&Clear Menu");
  clear->setObjectName("File_Recent_Clear");
  clear->setEnabled(!images_.isEmpty());
  connect(clear, &QAction::triggered, this, [this] { Clear(); });
  menu_.setEnabled(!images_.isEmpty());
  if (OnChange) OnChange();
}

void RecentImages::Choose(const std::filesystem::path& image) {
  // With ec the check does not throw; a path that cannot be examined counts as missing, as a
  // folder does.
  std::error_code ec;
  if (std::filesystem::is_regular_file(image, ec)) {
    open_(image);
    return;
  }
  images_.removeAll(PathText(image));
  Store();
  missing_(image);
}

}  // namespace kstv
