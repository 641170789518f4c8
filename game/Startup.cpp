// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Startup.h"

#include <algorithm>
#include <optional>

#include "config/ConfigLoader.h"
#include "config/Errors.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr size_t PaletteBytes = 768;       // 256 colours
constexpr size_t ShortPaletteBytes = 192;  // the 64-colour files most tools write

// The three files: where each is read from, how much is read, role, bytes.
struct Part {
  fs::path StartupPaths::*Path;
  const ReadLimit& Limit;
  const char* Role;
  std::vector<uint8_t> StartupFiles::*Bytes;
};
const Part Parts[] = {{&StartupPaths::Config, ConfigReadLimit, "config", &StartupFiles::Config},
                      {&StartupPaths::Palette, PaletteReadLimit, "palette", &StartupFiles::Palette},
                      {&StartupPaths::Image, ImageReadLimit, GameImageRole, &StartupFiles::Image}};

// The folder a path lies in; "." for a bare name.
fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// name beside the image, or else in the program's folder.
fs::path Beside(const fs::path& imageFolder, const fs::path& programFolder, const char* name) {
  std::error_code ec;
  const fs::path first = imageFolder / name;
  if (fs::symlink_status(first, ec).type() != fs::file_type::not_found) return first;
  const fs::path second = programFolder / name;
  if (fs::equivalent(imageFolder, programFolder, ec) ||
      fs::symlink_status(second, ec).type() != fs::file_type::not_found)
    return second;
  throw FileError(first.string(), "the file is missing, and so is \"" + second.string() +
                                      "\" (the program's data folder)");
}

// What is wrong with a file's length, if anything.
std::optional<FileError> SizeProblem(const Part& part, size_t size, const std::string& file) {
  const auto problem = [&](const std::string& text) {
    return FileError(file, "is " + std::to_string(size) + " bytes long; " + text);
  };
  if (part.Bytes == &StartupFiles::Config && size == 0) return FileError(file, "the file is empty");
  if (part.Bytes == &StartupFiles::Palette && size < PaletteBytes && size != ShortPaletteBytes)
    return problem("a palette holds 768 bytes (256 colours) or 192 bytes (64 colours)");
  if (part.Bytes == &StartupFiles::Image && size < static_cast<size_t>(GameImage::Size))
    return problem("the game image must hold at least " + std::to_string(GameImage::Size) +
                   " bytes");
  return std::nullopt;
}

// One FileError naming every file whose length is wrong.
void CheckSizes(const StartupFiles& files) {
  std::vector<FileError> problems;
  for (const Part& part : Parts)
    if (auto p = SizeProblem(part, (files.*part.Bytes).size(), (files.Paths.*part.Path).string()))
      problems.push_back(*p);
  if (!problems.empty()) throw FileError(problems);
}

std::array<uint8_t, PaletteBytes> PaletteOf(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, PaletteBytes> palette{};
  if (bytes.size() >= PaletteBytes) {
    std::copy_n(bytes.begin(), PaletteBytes, palette.begin());
  } else {
    // 64 colours: repeated to fill all 256 entries.
    for (size_t i = 0; i < PaletteBytes; ++i) palette[i] = bytes[i % ShortPaletteBytes];
  }
  return palette;
}

// The file's bytes become the image itself; bytes past its size are not read.
GameImage ImageOf(std::vector<uint8_t> bytes, const std::string& file) {
  bytes.resize(GameImage::Size);
  GameImage image(std::move(bytes));
  image.SetFile(file);
  return image;
}

}  // namespace

const ReadLimit ConfigReadLimit{MaxTextFileBytes, true, "a config file"};
const ReadLimit PaletteReadLimit{PaletteBytes, false, "a palette"};
const ReadLimit ImageReadLimit{static_cast<uint64_t>(GameImage::Size), false, "a game image"};

std::vector<fs::path> DataFolders(const fs::path& executableFolder) {
  return {executableFolder,
          (executableFolder / ".." / "share" / "kestrova" / "demo").lexically_normal()};
}

std::optional<fs::path> FindDataFolder(const fs::path& executableFolder) {
  for (const fs::path& folder : DataFolders(executableFolder)) {
    std::error_code ec;
    if (fs::is_regular_file(folder / GameImage::FileName, ec)) return folder;
  }
  return std::nullopt;
}

fs::path DataFolder(const fs::path& executableFolder) {
  return FindDataFolder(executableFolder).value_or(executableFolder);
}

StartupPaths PathsInFolder(const fs::path& folder) {
  return {folder / ConfigFileName, folder / PaletteFileName, folder / GameImage::FileName};
}

StartupPaths PathsForImage(const fs::path& image, const fs::path& programFolder) {
  // Both are looked for, so that one message names every place searched.
  const fs::path folder = FolderOf(image);
  std::vector<FileError> problems;
  const auto look = [&](const char* name) {
    try {
      return Beside(folder, programFolder, name);
    } catch (const FileError& e) {
      problems.push_back(e);
      return fs::path();
    }
  };
  StartupPaths paths{look(ConfigFileName), look(PaletteFileName), image};
  if (problems.empty()) return paths;
  std::error_code ec;
  if (fs::symlink_status(image, ec).type() == fs::file_type::not_found)
    problems.emplace_back(image.string(), "the file is missing");
  throw FileError(problems);
}

StartupFiles ReadStartupFiles(const StartupPaths& paths) {
  // Every file is tried, so that one message names all that are missing,
  // unreadable or too short.
  StartupFiles files;
  files.Paths = paths;
  std::vector<FileError> problems;
  for (const Part& part : Parts) {
    const fs::path& file = paths.*part.Path;
    try {
      FileRead read = ReadInputFile(file, part.Limit);
      if (auto p = SizeProblem(part, read.Bytes.size(), file.string())) problems.push_back(*p);
      if (part.Bytes == &StartupFiles::Image) files.ImageStamp = read.Stamp();
      files.*part.Bytes = std::move(read.Bytes);
      files.Inputs.push_back({read.Identity, part.Role, file});
    } catch (const FileError& e) {
      problems.push_back(e);
    }
  }
  if (!problems.empty()) throw FileError(problems);
  return files;
}

StartupFiles ReadStartupFiles(const fs::path& folder) {
  return ReadStartupFiles(PathsInFolder(folder));
}

std::unique_ptr<Program> StartProgram(StartupFiles files, int level) {
  const StartupPaths& paths = files.Paths;
  // The parts are made first, in this order (the config's failures before the
  // image's), and then moved into place: a Program made first would fill two
  // blank images only to replace them.
  CheckSizes(files);
  const std::string configFile = paths.Config.string();
  std::vector<std::string> listing;
  ConfigStore cfg;
  ConfigLabels labels;
  try {
    LoadConfig(files.Config, true, listing, cfg, labels);
  } catch (const ConfigLimitError& e) {
    throw ConfigLimitError(configFile, e.Limit(), e.Offset());
  }
  const ColourTables colours = ColourTablesFromPalette(PaletteOf(files.Palette));
  ImageFile imageFile;
  if (files.ImageStamp) imageFile = ImageFileOf(paths.Image, *files.ImageStamp);
  GameImage image = ImageOf(std::move(files.Image), paths.Image.string());
  GameImage asRead = image;

  // The members not named keep their defaults; GCC warns of them all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  std::unique_ptr<Program> program(new Program{.Folder = FolderOf(paths.Config),
                                               .InputFiles = std::move(files.Inputs),
                                               .Listing = std::move(listing),
                                               .Cfg = std::move(cfg),
                                               .CfgLabels = std::move(labels),
                                               .PalFileName = PaletteFileName,
                                               .Colours = colours,
                                               .RomImage = std::move(image),
                                               .RomImageAsRead = std::move(asRead),
                                               .Image = std::move(imageFile)});
#pragma GCC diagnostic pop
  ComputeLevelTables(program->Cfg, program->CfgLabels, configFile, program->RomImage,
                     program->Level, level);
  return program;
}

std::unique_ptr<Program> StartProgram(StartupFiles files, const fs::path& folder) {
  files.Paths = PathsInFolder(folder);
  return StartProgram(std::move(files));
}

std::unique_ptr<Program> StartProgram(const StartupPaths& paths, int level) {
  return StartProgram(ReadStartupFiles(paths), level);
}

std::unique_ptr<Program> StartProgram(const fs::path& folder) {
  return StartProgram(PathsInFolder(folder));
}

}  // namespace kstv
