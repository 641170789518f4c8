// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File → Open Recent: the last eight images opened or saved, newest first,
// kept in settings ("recent/images") when given. Choosing one opens it; one
// that is no longer there is said so and removed. "Clear Menu" empties it.
#include <QObject>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSettings;

namespace kstv {

class RecentImages : public QObject {
  Q_OBJECT

 public:
  static constexpr int Kept = 8;
  using Open = std::function<void(const std::filesystem::path& image)>;
  using Missing = std::function<void(const std::filesystem::path& image)>;

  // Its items in menu ("File_Recent_N", then "File_Recent_Clear"); open runs
  // on a chosen image that exists, missing on one that does not.
  RecentImages(QMenu& menu, Open open, Missing missing);
  ~RecentImages() override;

  // The list is read from and written to settings from now on.
  void UseSettings(std::unique_ptr<QSettings> settings);
  // image (absolute) goes to the top; the oldest beyond Kept drops off.
  void Add(const std::filesystem::path& image);
  void Clear();
  std::vector<std::filesystem::path> Images() const;

  // Every time the list changes (the start view shows it too).
  std::function<void()> OnChange;

 private:
  void Store();
  void Rebuild();
  void Choose(const std::filesystem::path& image);

  QMenu& menu_;
  Open open_;
  Missing missing_;
  std::unique_ptr<QSettings> settings_;
  QStringList images_;
};

}  // namespace kstv
