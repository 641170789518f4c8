#include "game/Startup.h"

#include <algorithm>

#include "config/ConfigLoader.h"
#include "config/Errors.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr size_t PaletteBytes = 768;       // 256 colours
constexpr size_t ShortPaletteBytes = 192;  // the 64-colour files most tools write

std::string Shown(const fs::path& folder, const char* name) { return (folder / name).string(); }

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

StartupFiles ReadStartupFiles(const fs::path& folder) {
  struct Part {
    const char* Name;
    const ReadLimit& Limit;
    const char* Role;
    std::vector<uint8_t> StartupFiles::*Bytes;
  };
  const Part parts[] = {{ConfigFileName, ConfigReadLimit, "config", &StartupFiles::Config},
                        {PaletteFileName, PaletteReadLimit, "palette", &StartupFiles::Palette},
                        {GameImage::FileName, ImageReadLimit, "game image", &StartupFiles::Image}};
  StartupFiles files;
  for (const Part& part : parts) {
    FileRead read = ReadInputFile(folder / part.Name, part.Limit);
    files.*part.Bytes = std::move(read.Bytes);
    files.Inputs.push_back({read.Identity, part.Role, folder / part.Name});
  }
  return files;
}

std::unique_ptr<Program> StartProgram(StartupFiles files, const fs::path& folder) {
  // The parts are made first, in this order (the config's failures before the
  // palette's, the palette's before the image's), and then moved into place:
  // a Program made first would fill two blank images only to replace them.
  if (files.Config.empty()) throw FileError(Shown(folder, ConfigFileName), "the file is empty");
  std::vector<std::string> listing;
  ConfigStore cfg;
  LoadConfig(files.Config, true, listing, cfg);
  const ColourTables colours =
      ColourTablesFromPalette(PaletteOf(files.Palette, Shown(folder, PaletteFileName)));
  GameImage image = ImageOf(std::move(files.Image), Shown(folder, GameImage::FileName));
  GameImage asRead = image;

  // The members not named keep their defaults; GCC warns of them all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  std::unique_ptr<Program> program(new Program{.Folder = folder,
                                               .InputFiles = std::move(files.Inputs),
                                               .Listing = std::move(listing),
                                               .Cfg = std::move(cfg),
                                               .PalFileName = PaletteFileName,
                                               .Colours = colours,
                                               .RomImage = std::move(image),
                                               .RomImageAsRead = std::move(asRead)});
#pragma GCC diagnostic pop
  ComputeLevelTables(program->Cfg, program->RomImage, program->Level);
  return program;
}

std::unique_ptr<Program> StartProgram(const fs::path& folder) {
  return StartProgram(ReadStartupFiles(folder), folder);
}

}  // namespace kstv
