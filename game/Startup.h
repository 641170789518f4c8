#pragma once
// Start-up without windows: the three files of the folder into a Program.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "config/ConfigLoader.h"
#include "game/FileRead.h"
#include "game/Program.h"

namespace kstv {

constexpr const char* PaletteFileName = "dravin31.pal";

// How much of each file is read: the config whole, up to 16 MiB; of the
// palette and the game image only the bytes they hold (a longer file is
// accepted and the rest never read).
extern const ReadLimit ConfigReadLimit, PaletteReadLimit, ImageReadLimit;

// The three files' bytes, as read, and which files they were.
struct StartupFiles {
  std::vector<uint8_t> Config, Palette, Image;
  std::vector<InputFile> Inputs{};  // none for bytes made in memory
};
// A FileError naming the file when one is missing, not a regular file,
// unreadable or a config beyond its limit.
StartupFiles ReadStartupFiles(const std::filesystem::path& folder);

// Loads the config (with its listing), the colour tables and the game image and
// computes the level tables. The first screen update is the caller's (it
// involves the Enemy Editor). Raises FileError, ConfigLimitError, PositionError.
std::unique_ptr<Program> StartProgram(const std::filesystem::path& folder);
// The same from bytes already read; folder is only recorded. Files moved in
// give their image bytes to RomImage without a copy.
std::unique_ptr<Program> StartProgram(StartupFiles files, const std::filesystem::path& folder);

}  // namespace kstv
