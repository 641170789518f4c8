// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoData.h"

#include <fstream>
#include <stdexcept>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoPalette.h"

namespace kstv {
namespace {

// Entries the editor does not read, filled as the game's tools would keep them.
void SetSpareEntries(demo::LevelTable& level, int number, const demo::SpareDef& spare) {
  // Runs for every level with the same entry numbers and kinds of entry, as TypeCodes throws when
  // levels differ in a type.
  level.SetNumber(0, number, "level number");
  level.SetNumber(1, spare.Music, "music track");
  level.SetNumber(10, 0, "start screen");
  level.SetNumber(18, spare.TimeLimit, "time limit");
  level.SetNumber(20, spare.StartX, "start X");
  level.SetNumber(21, spare.StartY, "start Y");
  level.SetNumber(22, -8, "camera lead in pixels, negative to the left");
  level.SetNumber(23, 0, "reserved");
  level.SetTable(24, 0, demo::Addressing::Unused, "reserved, type 3: left empty");
}

// Binary mode keeps line break bytes untranslated, so file offsets hold. Closing before the test
// flushes the data, and since stream errors stick, the one test covers a failed open, write or
// flush.
void WriteFile(const std::filesystem::path& path, const char* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(data, static_cast<std::streamsize>(size));
  file.close();
  if (!file) throw std::runtime_error("cannot write \"" + path.string() + "\"");
}

}  // namespace

// Options are stored first because PlaceEnemies reads them from the build. It also takes tile
// numbers from build.Sprites, which must be filled by then, and the config text comes last because
// it reports the finished tables.
DemoFiles MakeDemoFiles(const DemoOptions& options) {
  demo::DemoBuild build;
  build.Options = options;
  for (int level = 0; level < demo::LevelCount; ++level)
    SetSpareEntries(build.Levels[static_cast<size_t>(level)], level,
                    build.Designs[static_cast<size_t>(level)]->Spare);
  demo::PlacePatterns(build);
  demo::PlaceLevels(build);
  demo::PlaceSections(build);
  demo::PlacePaletteSets(build);
  demo::PlaceEnemies(build);
  return {build.Image.Bytes(), demo::MakePaletteFile(), demo::WriteConfigText(build)};
}

// The folder must already exist, as opening a file does not create it. When a write throws, files
// written before it stay on disk.
void WriteDemoFiles(const DemoFiles& files, const std::filesystem::path& folder) {
  auto bytes = [](const std::vector<uint8_t>& v) {
    return reinterpret_cast<const char*>(v.data());
  };
  WriteFile(folder / "velbrand.nes", bytes(files.Image), files.Image.size());
  WriteFile(folder / "dravin31.pal", bytes(files.Palette), files.Palette.size());
  WriteFile(folder / "kestrova.dat", files.Config.data(), files.Config.size());
}

}  // namespace kstv
