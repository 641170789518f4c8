// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image file dropped on a window of the editor opens it: the window takes
// drags that carry one local file, and hands the file over on the drop.
#include <QObject>
#include <filesystem>
#include <functional>

class QWidget;

namespace kstv {

class ImageDrop : public QObject {
  Q_OBJECT

 public:
  using Open = std::function<void(const std::filesystem::path& image)>;
  explicit ImageDrop(Open open);

  // window takes drops from now on.
  void Watch(QWidget& window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Open open_;
};

}  // namespace kstv
