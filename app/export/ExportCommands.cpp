#include "app/export/ExportCommands.h"

#include <QBuffer>
#include <QImage>
#include <array>

#include "game/Program.h"
#include "render/Picture.h"

namespace kstv::exporttool {

namespace {

const std::array<Command, 15> CommandTable{{
    {"listing", 0, "", &ListingCommand},
    {"view", 2, "NAME OUT.png", &ViewCommand},
    {"enemies", 1, "S", &EnemiesCommand},
    {"dump-page", 2, "P MODE (P 0..511, MODE hex or text)", &DumpPageCommand},
    {"dump", 1, "OUT", &DumpCommand},
    {"map", 1, "OUT.png", &MapCommand},
    {"show", 2, "W.P OUT.png", &ShowCommand},
    {"controls", 1, "W", &ControlsCommand},
    {"image", 1, "OUT", &ImageCommand},
    {"ips", 1, "OUT", &IpsCommand},
    {"bps", 1, "OUT", &BpsCommand},
    {"verify", 1, "PATCH", &VerifyCommand},
    {"changes", 0, "", &ChangesCommand},
    {"usage", 0, "", &UsageCommand},
    {"diff", 1, "OTHER (an image, or an IPS or BPS patch)", &DiffCommand, 2},
}};

}  // namespace

std::span<const Command> Commands() { return CommandTable; }

const Command* FindCommand(std::string_view name) {
  for (const Command& c : CommandTable)
    if (c.Name == name) return &c;
  return nullptr;
}

QImage PictureImage(Picture& picture) {
  const ImageBitmap bitmap = picture.PersistentImage();
  QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB888);
  for (int y = 0; y < bitmap.Height; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < bitmap.Width; ++x) {
      const uint32_t pixel = bitmap.Bits[static_cast<size_t>(y) * bitmap.Width + x];
      row[3 * x] = static_cast<uchar>(pixel >> 16);
      row[3 * x + 1] = static_cast<uchar>(pixel >> 8);
      row[3 * x + 2] = static_cast<uchar>(pixel);
    }
  }
  return image;
}

OutputFile PngFile(const QImage& image, const std::string& path) {
  OutputFile file{path, {}};
  QBuffer buffer(&file.Bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileError(path, "the PNG could not be encoded");
  return file;
}

Output ListingCommand(Session& session, const Args&) {
  Output out;
  for (const std::string& line : session.Prog().Listing) out.Text += line + "\n";
  return out;
}

}  // namespace kstv::exporttool
