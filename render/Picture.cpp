// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Picture.h"

#include <algorithm>
#include <stdexcept>

namespace kstv {

namespace {

// System layout (red + green * 256 + blue * 65536) to an opaque 0xFFRRGGBB pixel.
uint32_t PixelOfSystemColour(uint32_t colour) {
  // Pure red, 0x0000FF, comes out as 0xFFFF0000; bits above the low 24 are dropped.
  const uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Fills the rectangle (both corners included, in either order) clipped to image.
void FillClipped(ImageBitmap image, int x1, int y1, int x2, int y2, uint32_t pixel) {
  // Counts only rows that Bits really backs, whatever Height says; a zero Width skips the division
  // and gives no rows.
  const int height = static_cast<int>(
      std::min<int64_t>(image.Height, image.Width > 0 ? image.Bits.size() / image.Width : 0));
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), image.Width - 1);
  // A rectangle wholly above or below the image ends with top > bottom, so the loop writes
  // nothing.
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height - 1);
  for (int y = top; y <= bottom; ++y) {
    // Widened before multiplying, so that the row offset is not computed in int.
    uint32_t* row = image.Bits.data() + static_cast<size_t>(y) * image.Width;
    std::fill(row + left, row + right + 1, pixel);
  }
}

}  // namespace

void Picture::FillRect(int x1, int y1, int x2, int y2, uint32_t colour) {
  // Without this the next SurfBlit could skip rows it believes unchanged and leave the rectangle
  // standing.
  shown_.Height = 0;
  FillClipped(PersistentImage(), x1, y1, x2, y2, PixelOfSystemColour(colour));
}

void Picture::DrawRect(int x1, int y1, int x2, int y2, uint32_t colour) {
  shown_.Height = 0;
  const ImageBitmap image = PersistentImage();
  const uint32_t pixel = PixelOfSystemColour(colour);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Four one-pixel edges; the corners are written twice with the same pixel and the interior is
  // untouched.
  FillClipped(image, left, top, right, top, pixel);
  FillClipped(image, left, bottom, right, bottom, pixel);
  FillClipped(image, left, top, left, bottom, pixel);
  FillClipped(image, right, top, right, bottom, pixel);
}

// Ignores the runs, so even an empty list repaints everything unless a subclass overrides this.
void Picture::RepaintRows(std::span<const RowRun>) { RepaintNow(); }

// A design of 0 twips has an inside size of -4; clamping to 0 keeps the cast to size_t from asking
// for a huge buffer.
HeadlessPicture::HeadlessPicture(PictureDesign design)
    : design_(design),
      image_(static_cast<size_t>(std::max(design.InsideWidth(), 0)) *
                 static_cast<size_t>(std::max(design.InsideHeight(), 0)),
             0xFF000000u) {}

// Clamped as in the constructor, so the reported size matches the buffer.
ImageBitmap HeadlessPicture::PersistentImage() {
  return {image_, std::max(design_.InsideWidth(), 0), std::max(design_.InsideHeight(), 0)};
}

void HeadlessPicture::RepaintNow() {
  ++repaints_;
  repainted_ = {{0, std::max(design_.InsideHeight(), 0)}};
}

void HeadlessPicture::RepaintRows(std::span<const RowRun> runs) {
  ++repaints_;
  // Copied, because the span's storage belongs to the caller.
  repainted_.assign(runs.begin(), runs.end());
}

uint32_t HeadlessPicture::PixelAt(int x, int y) const {
  // The sizes need no clamp here: a negative one rejects every coordinate.
  if (x < 0 || y < 0 || x >= design_.InsideWidth() || y >= design_.InsideHeight())
    throw std::out_of_range("pixel outside the headless picture");
  // Row-major: with an inside width of 16, pixel (3, 2) is element 35.
  return image_[static_cast<size_t>(y) * design_.InsideWidth() + x];
}

}  // namespace kstv
