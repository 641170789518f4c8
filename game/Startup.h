// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up without windows: the three files into a Program, from one folder
// or from a game image of any name with the config and palette beside it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "config/ConfigLoader.h"
#include "game/FileRead.h"
#include "game/Program.h"

namespace kstv {

constexpr const char* PaletteFileName = "dravin31.pal";
// The role of the game image among Program::InputFiles.
constexpr const char* GameImageRole = "game image";

// How much of each file is read: the config whole, up to 16 MiB; of the
// palette and the game image only the bytes they hold (a longer file is
// accepted and the rest never read).
extern const ReadLimit ConfigReadLimit, PaletteReadLimit, ImageReadLimit;

// Where the three files are read from.
struct StartupPaths {
  std::filesystem::path Config, Palette, Image;
};
// Where the programs look for the three files when no image or folder is
// named, in order: the executable's own folder (the build tree), then the demo
// installed beside it, executableFolder/../share/kestrova/demo.
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& executableFolder);
// The first of DataFolders that holds a game image; none when none does.
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& executableFolder);
// That folder, else the executable's own (whose missing files a start then names).
std::filesystem::path DataFolder(const std::filesystem::path& executableFolder);

// "kestrova.dat", "dravin31.pal" and "velbrand.nes" in folder.
StartupPaths PathsInFolder(const std::filesystem::path& folder);
// image, under any name, with "kestrova.dat" and "dravin31.pal" beside it, or
// else in programFolder (the program's data folder, DataFolder); a FileError naming every place
// looked in when one is in neither.
StartupPaths PathsForImage(const std::filesystem::path& image,
                           const std::filesystem::path& programFolder);

// The three files' bytes, as read, and which files they were.
struct StartupFiles {
  std::vector<uint8_t> Config, Palette, Image;
  std::vector<InputFile> Inputs{};  // none for bytes made in memory
  StartupPaths Paths{};             // what the messages name
  // How the image file was when read; none for bytes made in memory.
  std::optional<FileStamp> ImageStamp{};
};
// A FileError naming the file when one is missing, not a regular file,
// unreadable or a config beyond its limit.
StartupFiles ReadStartupFiles(const StartupPaths& paths);
StartupFiles ReadStartupFiles(const std::filesystem::path& folder);

// Loads the config (with its listing), the colour tables and the game image and
// computes the level tables of level (0..2: CurLevel). The first screen update
// is the caller's (it involves the Enemy Editor). Raises FileError,
// ConfigLimitError, PositionError.
std::unique_ptr<Program> StartProgram(const StartupPaths& paths, int level = 0);
std::unique_ptr<Program> StartProgram(const std::filesystem::path& folder);
// The same from bytes already read (files.Paths as the files' names).
std::unique_ptr<Program> StartProgram(StartupFiles files, int level = 0);
// The same from bytes made in memory, named as if in folder.
std::unique_ptr<Program> StartProgram(StartupFiles files, const std::filesystem::path& folder);

}  // namespace kstv
