// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches files for changes another program makes on disk. A file replaced by
// a rename drops out of QFileSystemWatcher: it is armed again, and its folder
// is watched too, so that a file put back under its name is seen. A burst of
// changes (a temporary written, synced and renamed) is one call, after a
// short calm.
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

namespace kstv {

class DiskWatch : public QObject {
 public:
  DiskWatch(QObject* parent, std::function<void()> changed);
  // Watches these files (and their folders) instead of the last ones.
  void Watch(const std::vector<std::filesystem::path>& files);

 private:
  void Arm();

  QFileSystemWatcher watcher_;
  QTimer calm_;
  QStringList files_;
  std::function<void()> changed_;
};

}  // namespace kstv
