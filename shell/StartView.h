// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's listing area shows while no image is open: "Open
// Image…", "Open the Demo" and the recent images (a double-click or Enter
// opens one).
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;

namespace kstv {

// The demo image beside the program in executableFolder (game/Startup.h
// DataFolders); none when no folder there holds one.
std::optional<std::filesystem::path> DemoImage(const std::filesystem::path& executableFolder);

// The main window's menus (every item in them), items and button that act on
// an image, enabled or not: disabled while none is open.
void EnableImageActions(QWidget& main, bool enabled);

class StartView : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> OpenImage;  // the file dialog
    std::function<void()> OpenDemo;
    std::function<void(const std::filesystem::path&)> OpenRecent;
  };
  StartView(QWidget& parent, Actions actions);

  // The recent images, newest first.
  void ShowRecent(const std::vector<std::filesystem::path>& images);

 private:
  Actions actions_;
  QListWidget* recent_;
};

}  // namespace kstv
