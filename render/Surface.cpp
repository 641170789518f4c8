// Surface creation (header, buffer, the colour entries the level gives) and blit.
#include <algorithm>
#include <cstring>
#include <span>

#include "render/KVR_Render.h"

namespace kstv {

namespace {

void WriteHeader(BitmapInfoHeader& header, int w, int h) {
  header.biSize = sizeof(BitmapInfoHeader);
  header.biWidth = w;
  header.biHeight = -h;  // top row first
  header.biPlanes = 1;
  header.biBitCount = 8;
  // Twice the shown rows, less a little: drawing past the last row stays inside.
  header.biSizeImage = static_cast<uint32_t>(
      std::max<int64_t>(0, 2 * (static_cast<int64_t>(w) - 1) * (static_cast<int64_t>(h) - 1)));
  header.biClrUsed = 256;
}

// Entries 0..15 normal, 16..31 dimmed, 48..63 bright; sprite entries 64 + j,
// purple where j is a multiple of 4 (so 72, 76, 80, 84); 64 and 68 untouched.
void WriteColours(Surface& surface, const SurfaceColours& colours) {
  for (int j = 0; j < 16; ++j) {
    surface.SetColour(j, colours.Normal[j]);
    surface.SetColour(16 + j, colours.Dimmed[j]);
    surface.SetColour(48 + j, colours.Bright[j]);
    if (j % 4 == 0)
      surface.SetColour(72 + j, Purple);
    else
      surface.SetColour(64 + j, colours.Sprite[j]);
  }
  surface.SetColour(SelectionColour, Grey);
}

}  // namespace

void SurfInit(const Picture& picture, Surface& surface, const SurfaceColours& colours) {
  const int w = picture.OuterWidthTwips(), h = picture.InsideHeight();
  WriteHeader(surface.Info.bmiHeader, w, h);
  surface.Pixels.assign(surface.Info.bmiHeader.biSizeImage, 0);
  WriteColours(surface, colours);
}

namespace {

// The rows SetDIBits copies of rows 0..h-1 in the usual layout: 8-bit rows
// stored top row first, at least as long as the image is wide, all of them in
// the buffer. -1 for anything else.
int64_t PlainRows(const Surface& surface, const ImageBitmap& image, int h) {
  const BitmapInfoHeader& header = surface.Info.bmiHeader;
  if (header.biBitCount != 8 || header.biCompression != 0 || header.biHeight >= 0 ||
      image.Width <= 0 || image.Height <= 0 || header.biWidth < image.Width ||
      static_cast<int64_t>(image.Bits.size()) < int64_t{image.Width} * image.Height)
    return -1;
  const int64_t rows = std::min({int64_t{h}, -int64_t{header.biHeight}, int64_t{image.Height}});
  if (rows > 0 &&
      (rows - 1) * header.biWidth + image.Width > static_cast<int64_t>(surface.Pixels.size()))
    return -1;
  return rows;
}

// SetDIBits for those of rows 0..rows-1 whose indexes differ from what the
// picture shows (every row when the colour table or the size differ), then
// the record made to match. The other rows would convert to the pixels they hold.
void BlitChangedRows(Picture& picture, const Surface& surface, const ImageBitmap& image,
                     int64_t rows) {
  ShownRows& shown = picture.Shown();
  const auto width = static_cast<size_t>(image.Width);
  const auto stride = static_cast<size_t>(surface.W());
  const bool known = shown.Width == image.Width && shown.Height == rows &&
                     std::equal(shown.Colours.begin(), shown.Colours.end(), surface.Info.bmiColors);
  if (!known) {
    shown.Indexes.resize(width * static_cast<size_t>(rows));
    std::copy_n(surface.Info.bmiColors, shown.Colours.size(), shown.Colours.begin());
    shown.Width = image.Width;
    shown.Height = static_cast<int>(rows);
  }
  const std::span<const uint8_t> bits = surface.Pixels;
  auto convert = [&](int64_t first, int64_t count) {
    SetDIBits(picture.Dc(), image, static_cast<uint32_t>(first), static_cast<uint32_t>(count),
              bits.subspan(static_cast<size_t>(first) * stride), surface.Info, DIB_RGB_COLORS);
  };
  int64_t changedFrom = -1;  // first row of the run of changed rows being gathered
  for (int64_t r = 0; r < rows; ++r) {
    const uint8_t* row = bits.data() + static_cast<size_t>(r) * stride;
    uint8_t* kept = shown.Indexes.data() + static_cast<size_t>(r) * width;
    if (!known || std::memcmp(row, kept, width) != 0) {
      std::memcpy(kept, row, width);
      if (changedFrom < 0) changedFrom = r;
    } else if (changedFrom >= 0) {
      convert(changedFrom, r - changedFrom);
      changedFrom = -1;
    }
  }
  if (changedFrom >= 0) convert(changedFrom, rows - changedFrom);
}

}  // namespace

int SurfBlit(Picture& picture, const Surface& surface) {
  const ImageBitmap image = picture.PersistentImage();
  const int h = std::max(picture.InsideHeight(), 0);
  int rows = 0;
  if (const int64_t plain = PlainRows(surface, image, h); plain >= 0) {
    BlitChangedRows(picture, surface, image, plain);
    rows = static_cast<int>(plain);
  } else {
    picture.Shown().Height = 0;
    rows = SetDIBits(picture.Dc(), image, 0, static_cast<uint32_t>(h), surface.Pixels, surface.Info,
                     DIB_RGB_COLORS);
  }
  picture.RepaintNow();
  return rows;
}

}  // namespace kstv
