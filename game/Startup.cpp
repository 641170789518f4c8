#include "game/Startup.h"

#include <algorithm>

#include "config/ConfigLoader.h"
#include "config/Errors.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr size_t PaletteBytes = 768;       // 256 colours
constexpr size_t ShortPaletteBytes = 192;  // the 64-colour files most tools write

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
                                      "\" (the program's folder)");
}

std::array<uint8_t, PaletteBytes> PaletteOf(const std::vector<uint8_t>& bytes,
                                            const std::string& file) {
  std::array<uint8_t, PaletteBytes> palette{};
  if (bytes.size() >= PaletteBytes) {
    std::copy_n(bytes.begin(), PaletteBytes, palette.begin());
  } else if (bytes.size() == ShortPaletteBytes) {
    // 64 colours: repeated to fill all 256 entries.
    for (size_t i = 0; i < PaletteBytes; ++i) palette[i] = bytes[i % ShortPaletteBytes];
  } else {
    throw FileError(file, "is " + std::to_string(bytes.size()) +
                              " bytes long; a palette holds 768 bytes (256 colours) or "
                              "192 bytes (64 colours)");
  }
  return palette;
}

// The file's bytes become the image itself; bytes past its size are not read.
GameImage ImageOf(std::vector<uint8_t> bytes, const std::string& file) {
  if (static_cast<int64_t>(bytes.size()) < GameImage::Size)
    throw FileError(file, "is " + std::to_string(bytes.size()) +
                              " bytes long; the game image must hold at least " +
                              std::to_string(GameImage::Size) + " bytes");
  bytes.resize(GameImage::Size);
  return GameImage(std::move(bytes));
}

}  // namespace

const ReadLimit ConfigReadLimit{MaxTextFileBytes, true, "a config file"};
const ReadLimit PaletteReadLimit{PaletteBytes, false, "a palette"};
const ReadLimit ImageReadLimit{static_cast<uint64_t>(GameImage::Size), false, "a game image"};

StartupPaths PathsInFolder(const fs::path& folder) {
  return {folder / ConfigFileName, folder / PaletteFileName, folder / GameImage::FileName};
}

StartupPaths PathsForImage(const fs::path& image, const fs::path& programFolder) {
  const fs::path folder = FolderOf(image);
  return {Beside(folder, programFolder, ConfigFileName),
          Beside(folder, programFolder, PaletteFileName), image};
}

StartupFiles ReadStartupFiles(const StartupPaths& paths) {
  struct Part {
    fs::path StartupPaths::*Path;
    const ReadLimit& Limit;
    const char* Role;
    std::vector<uint8_t> StartupFiles::*Bytes;
  };
  const Part parts[] = {
      {&StartupPaths::Config, ConfigReadLimit, "config", &StartupFiles::Config},
      {&StartupPaths::Palette, PaletteReadLimit, "palette", &StartupFiles::Palette},
      {&StartupPaths::Image, ImageReadLimit, GameImageRole, &StartupFiles::Image}};
  StartupFiles files;
  files.Paths = paths;
  for (const Part& part : parts) {
    const fs::path& file = paths.*part.Path;
    FileRead read = ReadInputFile(file, part.Limit);
    if (part.Bytes == &StartupFiles::Image) files.ImageStamp = read.Stamp();
    files.*part.Bytes = std::move(read.Bytes);
    files.Inputs.push_back({read.Identity, part.Role, file});
  }
  return files;
}

StartupFiles ReadStartupFiles(const fs::path& folder) {
  return ReadStartupFiles(PathsInFolder(folder));
}

std::unique_ptr<Program> StartProgram(StartupFiles files) {
  const StartupPaths& paths = files.Paths;
  // The parts are made first, in this order (the config's failures before the
  // palette's, the palette's before the image's), and then moved into place:
  // a Program made first would fill two blank images only to replace them.
  if (files.Config.empty()) throw FileError(paths.Config.string(), "the file is empty");
  std::vector<std::string> listing;
  ConfigStore cfg;
  LoadConfig(files.Config, true, listing, cfg);
  const ColourTables colours =
      ColourTablesFromPalette(PaletteOf(files.Palette, paths.Palette.string()));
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
                                               .PalFileName = PaletteFileName,
                                               .Colours = colours,
                                               .RomImage = std::move(image),
                                               .RomImageAsRead = std::move(asRead),
                                               .Image = std::move(imageFile)});
#pragma GCC diagnostic pop
  ComputeLevelTables(program->Cfg, program->RomImage, program->Level);
  return program;
}

std::unique_ptr<Program> StartProgram(StartupFiles files, const fs::path& folder) {
  files.Paths = PathsInFolder(folder);
  return StartProgram(std::move(files));
}

std::unique_ptr<Program> StartProgram(const StartupPaths& paths) {
  return StartProgram(ReadStartupFiles(paths));
}

std::unique_ptr<Program> StartProgram(const fs::path& folder) {
  return StartProgram(PathsInFolder(folder));
}

}  // namespace kstv
