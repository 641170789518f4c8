#include "game/Startup.h"

#include <algorithm>
#include <fstream>
#include <system_error>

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

std::vector<uint8_t> ReadWholeFile(const fs::path& folder, const char* name) {
  const fs::path path = folder / name;
  const std::string shown = path.string();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw FileError(shown, "the file is missing");
  if (fs::is_directory(status)) throw FileError(shown, "is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(shown, "the file cannot be opened for reading");
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  if (length < 0) throw FileError(shown, "the file cannot be read");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
    throw FileError(shown, "the file cannot be read");
  return bytes;
}

StartupFiles ReadStartupFiles(const fs::path& folder) {
  StartupFiles files;
  files.Config = ReadWholeFile(folder, ConfigFileName);
  files.Palette = ReadWholeFile(folder, PaletteFileName);
  files.Image = ReadWholeFile(folder, GameImage::FileName);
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
