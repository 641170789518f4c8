// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/icon/IconArt.h"

#include <QPainter>

#include "render/KVR_Render.h"
#include "tools/demo/DemoPalette.h"
#include "tools/demo/DemoSpriteArt.h"
#include "tools/demo/DemoTiles.h"

namespace kstv::icon {

namespace {

// NES colour numbers of the palettes the pictures are drawn with in the demo
// level: background palette 0 (earth) and 2 (sky), sprite palette 0 (the
// beetle). Entry 0 of a background palette is the sky behind everything.
using Palette = std::array<int, 4>;
constexpr Palette EarthPalette{0x21, 0x07, 0x17, 0x2A};
constexpr Palette SkyPalette{0x21, 0x11, 0x2C, 0x30};
constexpr Palette BeetlePalette{-1, 0x0F, 0x16, 0x36};  // value 0 is transparent

QRgb ColourOf(int nesColour) {
  if (nesColour < 0) return qRgba(0, 0, 0, 0);
  const demo::Rgb rgb = demo::DemoColour(nesColour);
  return qRgb(rgb[0], rgb[1], rgb[2]);
}

// Draws tile `tile` of a sheet's pattern bytes at (x, y), flipped when asked;
// pixels of value 0 are left alone when transparent is set, and pixels beyond
// the image's edge are cut off (the scene crops the cloud).
void DrawTile(QImage& image, const std::vector<uint8_t>& patterns, int tile, int x, int y,
              const Palette& palette, bool flipH, bool transparent) {
  const auto* pattern = &patterns[static_cast<size_t>(tile) * 16];
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const int bit = 7 - (flipH ? 7 - col : col);
      const int value = ((pattern[row] >> bit) & 1) | (((pattern[8 + row] >> bit) & 1) << 1);
      if ((value == 0 && transparent) || !image.rect().contains(x + col, y + row)) continue;
      image.setPixel(x + col, y + row, ColourOf(palette[static_cast<size_t>(value)]));
    }
}

// The beetle: its left half (8 x 16) and that half mirrored, top-left at (x, y).
void DrawBeetle(QImage& image, int x, int y) {
  const demo::TileSheet& common = demo::MakeSpriteSheets().Common;
  const std::vector<uint8_t> patterns = common.Bytes();
  for (int row = 0; row < 2; ++row) {
    const int tile = common.Tile("beetle", 0, row);
    DrawTile(image, patterns, tile, x, y + 8 * row, BeetlePalette, false, true);
    DrawTile(image, patterns, tile, x + 8, y + 8 * row, BeetlePalette, true, true);
  }
}

// A picture of a background sheet, tile by tile, top-left at (x, y).
void DrawPicture(QImage& image, const demo::TileSheet& sheet, const char* name, int tilesWide,
                 int tilesHigh, int x, int y, const Palette& palette, bool transparent) {
  const std::vector<uint8_t> patterns = sheet.Bytes();
  for (int row = 0; row < tilesHigh; ++row)
    for (int col = 0; col < tilesWide; ++col)
      DrawTile(image, patterns, sheet.Tile(name, col, row), x + 8 * col, y + 8 * row, palette,
               false, transparent);
}

QImage Blank(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage SmallArt() {
  QImage image = Blank(16);
  DrawBeetle(image, 0, 0);
  return image;
}

QImage LargeArt() {
  QImage image = Blank(32);
  image.fill(ColourOf(EarthPalette[0]));
  const demo::TileSheet background = demo::MakeBackgroundTiles();
  DrawPicture(image, background, "cloud_small", 2, 2, 16, -2, SkyPalette, true);
  DrawPicture(image, background, "ground_top", 2, 2, 0, 16, EarthPalette, false);
  DrawPicture(image, background, "ground_top", 2, 2, 16, 16, EarthPalette, false);
  // The selection box the editor draws round what is selected, here round the
  // beetle standing on the grass.
  QPainter painter(&image);
  painter.setPen(QColor::fromRgb(static_cast<QRgb>(Grey)));
  painter.drawRect(3, 3, 17, 17);
  painter.end();
  DrawBeetle(image, 4, 5);
  // Rounded corners: three pixels cut at each.
  for (const QPoint cut : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
      image.setPixel(
          QPoint(corner.x() ? 31 - cut.x() : cut.x(), corner.y() ? 31 - cut.y() : cut.y()),
          qRgba(0, 0, 0, 0));
  return image;
}

QImage IconAt(int size) {
  const QImage art = size >= 32 && size % 32 == 0 ? LargeArt() : SmallArt();
  const int scale = size / art.width();
  const int margin = (size - scale * art.width()) / 2;
  QImage icon = Blank(size);
  QPainter painter(&icon);
  painter.drawImage(QRect(margin, margin, scale * art.width(), scale * art.height()), art);
  return icon;
}

QString IconSvg() {
  const QImage art = LargeArt();
  QString svg = QString(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
                    .arg(art.width());
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width();) {
      const QRgb colour = art.pixel(x, y);
      int end = x + 1;
      while (end < art.width() && art.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0)
        svg += QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(end - x)
                   .arg(QColor::fromRgb(colour).name());
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace kstv::icon
