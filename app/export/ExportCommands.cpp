// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportCommands.h"

#include <QBuffer>
#include <QImage>
#include <array>

#include "game/Program.h"
#include "render/Picture.h"

namespace kstv::exporttool {

namespace {

// Finds a command by name, and turns a picture into the PNG bytes that a command returns. The
// caller looks a name up with FindCommand and calls the row's Run, which answers with an Output
// and leaves the writing to WriteOutputFiles. PictureImage and PngFile form one path from a
// picture's pixels to an OutputFile held in memory. The array size must equal the number of rows,
// since a larger one would add rows with an empty name and a null Run.
const std::array<Command, 15> CommandTable{{
    {"listing", 0, "", &ListingCommand, 1, "the label listing of the main window"},
    {"view", 2, "NAME OUT.png", &ViewCommand, 1, "a PNG of what picture NAME shows"},
    {"enemies", 1, "S", &EnemiesCommand, 1, "the enemy list and the boxes of screen S"},
    {"dump-page", 2, "P MODE (P 0..511, MODE hex or text)", &DumpPageCommand, 1,
     "one page of the resource dump"},
    {"dump", 1, "OUT", &DumpCommand, 1, "the \"tarvik.pad\" dump, written to OUT"},
    {"map", 1, "OUT.png", &MapCommand, 1, "every screen of the level in one row"},
    {"show", 2, "W.P OUT.png", &ShowCommand, 1, "what picture P of window W shows now"},
    {"controls", 1, "W", &ControlsCommand, 1, "the contents of window W's controls"},
    {"image", 1, "OUT", &ImageCommand, 1, "the game image as edited, to a new file"},
    {"ips", 1, "OUT", &IpsCommand, 1, "an IPS patch of the edits"},
    {"bps", 1, "OUT", &BpsCommand, 1, "a BPS patch of the edits, the changes as its metadata"},
    {"verify", 1, "PATCH", &VerifyCommand, 1,
     "whether PATCH applies to the image as read (3: a BPS for another image)"},
    {"changes", 0, "", &ChangesCommand, 1, "the edits against the image as read, byte by byte"},
    {"usage", 0, "", &UsageCommand, 1, "the use count of every tile, block, structure, layout"},
    {"diff", 1, "OTHER (an image, or an IPS or BPS patch)", &DiffCommand, 2,
     "the differences from OTHER (1: different, 2: an error)"},
}};

}  // namespace

std::span<const Command> Commands() { return CommandTable; }

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid and is not to be freed; an unknown name gives null.
const Command* FindCommand(std::string_view name) {
  for (const Command& c : CommandTable)
    if (c.Name == name) return &c;
  return nullptr;
}

QImage PictureImage(Picture& picture) {
  const ImageBitmap bitmap = picture.PersistentImage();
  QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB888);
  for (int y = 0; y < bitmap.Height; ++y) {
    // QImage pads each RGB888 row to a multiple of 4 bytes (3 pixels take 9 bytes but occupy 12),
    // so the row's start is asked for each time.
    uchar* row = image.scanLine(y);
    for (int x = 0; x < bitmap.Width; ++x) {
      // The source rows follow one another without padding. A pixel 0x123456 becomes the bytes
      // 0x12, 0x34, 0x56, and its top 8 bits are dropped.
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
  // The buffer writes straight into file.Bytes, so file is declared first and outlives it.
  QBuffer buffer(&file.Bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileError(path, "the PNG could not be encoded");
  return file;
}

// An empty listing leaves Text empty, and WriteOutputFiles then adds no entry for standard output.
Output ListingCommand(Session& session, const Args&) {
  Output out;
  for (const std::string& line : session.Prog().Listing) out.Text += line + "\n";
  return out;
}

}  // namespace kstv::exporttool
