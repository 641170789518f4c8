#pragma once
// Start-up without windows: the three files of the folder into a Program.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "game/Program.h"

namespace kstv {

constexpr const char* ConfigFileName = "kestrova.dat";
constexpr const char* PaletteFileName = "dravin31.pal";

// Whole content of folder/name; a FileError naming the file when it is missing,
// a folder, or unreadable.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& folder, const char* name);

// The three files' bytes, as read.
struct StartupFiles {
  std::vector<uint8_t> Config, Palette, Image;
};
StartupFiles ReadStartupFiles(const std::filesystem::path& folder);

// Loads the config (with its listing), the colour tables and the game image and
// computes the level tables. The first screen update is the caller's (it
// involves the Enemy Editor). Raises FileError, ConfigLimitError, PositionError.
std::unique_ptr<Program> StartProgram(const std::filesystem::path& folder);
// The same from bytes already read; folder is only recorded. Files moved in
// give their image bytes to RomImage without a copy.
std::unique_ptr<Program> StartProgram(StartupFiles files, const std::filesystem::path& folder);

}  // namespace kstv
