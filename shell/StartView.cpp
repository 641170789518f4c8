// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StartView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "game/GameImage.h"
#include "game/Startup.h"
#include "shell/PathText.h"

namespace kstv {

namespace {

// Builds the view offered while no image is open: two buttons and a list of recent images, whose
// choices go to the callbacks in actions_. ShowRecent fills the list, keeping each full path under
// this role because the item's text is only the file name. Beside the view are helpers that locate
// the demo image and switch the actions needing an image on or off.
constexpr int PathRole = Qt::UserRole;

// What acts on an image, by object name.
constexpr std::array<const char*, 2> ImageMenus{"Menu_View", "Menu_Level"};
// Named singly, so the File items not listed here, such as opening an image, keep their state.
constexpr std::array<const char*, 8> ImageItems{
    "File_Save",       "File_SaveAs",    "File_ExportIps", "File_ExportBps",
    "File_ApplyPatch", "View_Inspector", "View_Changes",   "View_Arrange"};
constexpr const char* ImageButton = "Command1";

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Lets Enter press the focused button; outside a dialog Qt leaves this off.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

// Empty when no data folder is found; the image file itself is not checked for here.
std::optional<std::filesystem::path> DemoImage(const std::filesystem::path& executableFolder) {
  const std::optional<std::filesystem::path> folder = FindDataFolder(executableFolder);
  if (!folder) return std::nullopt;
  return *folder / GameImage::FileName;
}

// Finds its targets by object name and skips absent ones. It reaches only the items a menu holds
// at the time of the call, and enabling overrides any state they had of their own.
void EnableImageActions(QWidget& main, bool enabled) {
  for (const char* name : ImageMenus)
    if (auto* menu = main.findChild<QMenu*>(name)) {
      menu->menuAction()->setEnabled(enabled);
      for (QAction* action : menu->actions()) action->setEnabled(enabled);
    }
  for (const char* name : ImageItems)
    if (auto* action = main.findChild<QAction*>(name)) action->setEnabled(enabled);
  if (auto* button = main.findChild<QPushButton*>(ImageButton)) button->setEnabled(enabled);
}

StartView::StartView(QWidget& parent, Actions actions)
    : QWidget(&parent), actions_(std::move(actions)), recent_(new QListWidget(this)) {
  setObjectName("StartView");
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 4);
  layout->setSpacing(4);
  auto* buttons = new QHBoxLayout;
  QPushButton* open = Button("StartOpenImage", "&Open Image…", this);
  QPushButton* demo = Button("StartOpenDemo", "Open the &Demo", this);
  buttons->addWidget(open);
  buttons->addWidget(demo);
  layout->addLayout(buttons);
  auto* label = new QLabel("&Recent images:", this);
  // Alt+R, the label's mnemonic, moves the focus to the list.
  label->setBuddy(recent_);
  layout->addWidget(label);
  recent_->setObjectName("StartRecent");
  // The stretch of 1 gives the list the spare height.
  layout->addWidget(recent_, 1);
  connect(open, &QPushButton::clicked, this, [this] { actions_.OpenImage(); });
  connect(demo, &QPushButton::clicked, this, [this] { actions_.OpenDemo(); });
  connect(recent_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    actions_.OpenRecent(PathOf(item->data(PathRole).toString()));
  });
}

void StartView::ShowRecent(const std::vector<std::filesystem::path>& images) {
  recent_->clear();
  for (const std::filesystem::path& image : images) {
    auto* item = new QListWidgetItem(PathText(image.filename()), recent_);
    item->setData(PathRole, PathText(image));
    item->setToolTip(PathText(image));
  }
  if (images.empty()) {
    // Without flags the line can be neither selected nor activated, so OpenRecent is not called
    // with the empty path it would yield.
    auto* none = new QListWidgetItem("(none yet)", recent_);
    none->setFlags(Qt::NoItemFlags);
  }
}

}  // namespace kstv
