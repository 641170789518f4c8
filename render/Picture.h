// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the drawing code sees of a picture control: its designed size, its
// persistent 32-bit image and a repaint. platform::PictureBox implements it on
// a widget; HeadlessPicture is the windowless one for tests.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/EntryPixels.h"
#include "render/KSTV_Decl.h"

namespace kstv {

constexpr int TwipsPerPixel = 15;
constexpr int PictureBorder = 2;  // sunken border, pixels on each side

// A picture's designed outer size in twips, and the pixel sizes that follow.
struct PictureDesign {
  int WidthTwips = 0;
  int HeightTwips = 0;

  // Outer size in pixels: twips / 15 to the nearest pixel.
  static constexpr int PixelsOf(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
  static constexpr int TwipsOf(int pixels) { return pixels * TwipsPerPixel; }
  constexpr int OuterWidth() const { return PixelsOf(WidthTwips); }
  constexpr int OuterHeight() const { return PixelsOf(HeightTwips); }
  constexpr int InsideWidth() const { return OuterWidth() - 2 * PictureBorder; }
  constexpr int InsideHeight() const { return OuterHeight() - 2 * PictureBorder; }
};

// Rows First .. First + Count - 1 of a picture.
struct RowRun {
  int First = 0;
  int Count = 0;
  bool operator==(const RowRun&) const = default;
};

// What SurfBlit last converted into a picture's image: the colour indexes of
// each shown row and the colour table, so that the next blit converts only the
// rows that changed; and, once only colours have changed, where each colour
// entry lies, so that a change of colours rewrites only its pixels. Height 0:
// nothing is known of the image.
struct ShownRows {
  std::vector<uint8_t> Indexes;  // Height rows of Width indexes
  std::array<uint32_t, 256> Colours{};
  int Width = 0, Height = 0;
  EntryPixels Entries;         // of Indexes, except in the stale rows
  std::vector<uint8_t> Stale;  // per row: 1 when its indexes changed since Entries was built
  int StaleRows = 0;
};

// The persistent image is written only by SurfBlit (through SetDIBits, and by
// rewriting the pixels of colour entries that changed) and by FillRect and
// DrawRect, which forget what SurfBlit recorded.
class Picture {
 public:
  virtual ~Picture() = default;

  virtual PictureDesign Design() const = 0;
  // The picture's name in messages: "TSATable.tsapic".
  virtual std::string Name() const { return "picture"; }
  int OuterWidthTwips() const { return Design().WidthTwips; }   // W of its surface
  int InsideWidth() const { return Design().InsideWidth(); }    // pixels
  int InsideHeight() const { return Design().InsideHeight(); }  // pixels, H of its surface

  virtual DeviceContext Dc() const { return {}; }
  // The image the picture shows and repaints from (InsideWidth x InsideHeight).
  virtual ImageBitmap PersistentImage() = 0;
  // Shows the persistent image now (a refresh, not a deferred invalidation).
  virtual void RepaintNow() = 0;
  // The same for the given rows only (in order, apart); the others show what
  // they showed. By default the whole image.
  virtual void RepaintRows(std::span<const RowRun> runs);

  // Rectangles drawn straight onto the persistent image, both corners included
  // (given in either order); colour in the system layout (red + green * 256 +
  // blue * 65536). Parts outside the image are clipped. Neither repaints.
  void FillRect(int x1, int y1, int x2, int y2, uint32_t colour);
  void DrawRect(int x1, int y1, int x2, int y2, uint32_t colour);

  // SurfBlit's record of what the image shows.
  ShownRows& Shown() { return shown_; }

 private:
  ShownRows shown_;
};

// A picture without a window: its persistent image is a plain buffer, black
// at first.
class HeadlessPicture : public Picture {
 public:
  explicit HeadlessPicture(PictureDesign design);
  PictureDesign Design() const override { return design_; }
  ImageBitmap PersistentImage() override;
  void RepaintNow() override;
  void RepaintRows(std::span<const RowRun> runs) override;
  int Repaints() const { return repaints_; }
  // The rows the last repaint showed.
  const std::vector<RowRun>& RepaintedRows() const { return repainted_; }
  // Pixel (x, y) of the persistent image as 0xFFRRGGBB.
  uint32_t PixelAt(int x, int y) const;

 private:
  PictureDesign design_;
  std::vector<uint32_t> image_;
  int repaints_ = 0;
  std::vector<RowRun> repainted_;
};

}  // namespace kstv
