// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DiskWatch.h"

#include <QFileInfo>

#include "shell/PathText.h"

namespace kstv {

namespace {

// Either watcher signal re-arms the files and restarts one single-shot timer, so changed_ runs
// only after 150 ms without another: signals at 0, 100 and 200 ms give one call at about 350.
constexpr int CalmMs = 150;

}  // namespace

DiskWatch::DiskWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent), changed_(std::move(changed)) {
  calm_.setSingleShot(true);
  calm_.setInterval(CalmMs);
  connect(&calm_, &QTimer::timeout, this, [this] { changed_(); });
  const auto seen = [this](const QString&) {
    Arm();
    calm_.start();
  };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, seen);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, seen);
}

void DiskWatch::Watch(const std::vector<std::filesystem::path>& files) {
  // Drops a call still pending for the previous files.
  calm_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  files_.clear();
  QStringList folders;
  for (const std::filesystem::path& file : files) {
    files_ << PathText(file);
    const QString folder = PathText(file.parent_path());
    // Files in the same folder share one watch.
    if (!folders.contains(folder)) folders << folder;
  }
  if (!folders.isEmpty()) watcher_.addPaths(folders);
  Arm();
}

void DiskWatch::Arm() {
  const QStringList watched = watcher_.files();
  // A file that doesn't exist now is passed over; when it appears, its folder's signal runs Arm
  // again and it is added.
  for (const QString& file : files_)
    if (!watched.contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
}

}  // namespace kstv
