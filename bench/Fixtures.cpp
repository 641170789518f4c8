// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Fixtures.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include "app/EditorStart.h"

namespace kstv::bench {

Fixtures::~Fixtures() {
  // The editors end before the QApplication does.
  editors_.clear();
}

// The name alone is the key: options count only at the first call, so one name must stand for one
// set of options. The reference returned stays valid as folders are added, because map nodes do
// not move.
const std::filesystem::path& Fixtures::DemoFolder(const std::string& name,
                                                  const DemoOptions& options) {
  auto found = folders_.find(name);
  if (found != folders_.end()) return found->second;
  const std::filesystem::path folder = root_ / name;
  std::filesystem::create_directories(folder);
  WriteDemoFiles(MakeDemoFiles(options), folder);
  // Entered only after the files are written, so a write that throws leaves no entry behind.
  return folders_.emplace(name, folder).first->second;
}

Editor& Fixtures::OpenEditor(const std::string& key, const std::string& name,
                             const DemoOptions& options) {
  auto found = editors_.find(key);
  if (found != editors_.end()) return *found->second;
  const std::filesystem::path& folder = DemoFolder(name, options);
  // On the heap because the failure handler below keeps a pointer to Failures, which must not move
  // when the editor goes into the map.
  auto editor = std::make_unique<Editor>();
  const QString settings = QString::fromStdString((root_ / ("settings-" + key + ".ini")).string());
  editor::EditorSurroundings surroundings{
      [failures = &editor->Failures](const std::string& m) { failures->push_back(m); }, nullptr,
      [settings] { return std::make_unique<QSettings>(settings, QSettings::IniFormat); },
      root_ / "recovery" / key};
  editor->Main =
      editor::StartEditor({folder / "velbrand.nes", std::nullopt}, folder, std::move(surroundings));
  if (auto* timer = editor->Main->findChild<QTimer*>("PalAnimT")) timer->stop();
  // Delivers what start-up left pending, so that it does not fall into the first benchmark's time.
  QApplication::processEvents();
  return *editors_.emplace(key, std::move(editor)).first->second;
}

DemoOptions PlainDemo() { return {}; }

DemoOptions CrowdDemo(int enemies) {
  // Without the level's own enemies the count on screen 0 is exact, which SelectFirstEnemy checks.
  return {.EnemiesOnScreenZero = enemies, .LevelEnemies = false};
}

DemoOptions AnimatedDemo() { return {.AnimateAllSlots = true}; }

}  // namespace kstv::bench
