// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Surfaces (256-colour off-screen bitmaps bound to one picture), their creation
// and blit, the line and fill primitives and tile and sprite drawing. Drawing
// writes colour indexes into Pixels only; SurfBlit shows a surface.
//
// Geometry: W (row length) is the picture's outer width in twips, H its inside
// height in pixels; pixel (x, y) is byte W * y + x. Nothing is clipped by column
// or row: only indexes outside the buffer are skipped.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/KSTV_Decl.h"
#include "render/Picture.h"

namespace kstv {

// Fixed colours, palette layout.
constexpr uint32_t Purple = 0x800080;  // red 128, green 0, blue 128
constexpr uint32_t Grey = 0xA0A0A0;    // 160, 160, 160

// Colour indexes the windows draw with.
constexpr uint8_t GridColour = 32;       // black: grid lines, erased boxes
constexpr uint8_t SelectionColour = 33;  // grey: selection boxes

// A surface's colour indexes; new buffers are zero.
using SurfacePixels = std::vector<uint8_t>;

struct Surface {
  BitmapInfo Info{};     // zero until SurfInit
  SurfacePixels Pixels;  // biSizeImage colour indexes

  int W() const { return Info.bmiHeader.biWidth; }
  int H() const { return -Info.bmiHeader.biHeight; }
  // Colour-table entry in palette layout.
  uint32_t Colour(int entry) const { return Info.bmiColors[entry]; }
  void SetColour(int entry, uint32_t value) { Info.bmiColors[entry] = value; }
};

// The colours a surface starts with, palette layout: the palette set's 16
// colours as shown, dimmed and brightened, and the sprite palettes' colours
// (j a multiple of 4 is a palette's colour 0: not used).
struct SurfaceColours {
  std::array<uint32_t, 16> Normal{};  // entries 0..15
  std::array<uint32_t, 16> Dimmed{};  // entries 16..31
  std::array<uint32_t, 16> Bright{};  // entries 48..63
  std::array<uint32_t, 16> Sprite{};  // entry 64 + j
};

// Creates or re-creates surface for picture: header, a zero-filled buffer of
// 2 (W - 1)(H - 1) bytes, the entries of colours, purple at 72, 76, 80 and 84
// and grey at 33; other colour entries (64, 68 among them) keep their values.
void SurfInit(const Picture& picture, Surface& surface, const SurfaceColours& colours);
// The colour entries SurfInit writes, the pixels left as they are: entries
// 0..15 normal, 16..31 dimmed, 48..63 bright; sprite entries 64 + j, purple
// where j is a multiple of 4 (so 72, 76, 80, 84); 64 and 68 untouched.
void SurfColours(Surface& surface, const SurfaceColours& colours);

// Copies rows 0..H-1 through SetDIBits into the picture and repaints it.
// Returns the rows copied. Rows whose indexes and colours are those the
// picture shows already are not converted again (the same pixels).
int SurfBlit(Picture& picture, const Surface& surface);
// SurfBlit when only colour-table entries of surface have changed since its
// last blit to picture (the palette timer's later slots of one tick): the
// rows' indexes are not compared again.
int SurfBlitColours(Picture& picture, const Surface& surface);

// (x, y) for x = x1..x2; nothing when x1 > x2.
void SurfHLine(Surface& surface, int x1, int x2, int y, uint8_t colour);
// (x, y) for y = y1..y2; nothing when y1 > y2.
void SurfVLine(Surface& surface, int x, int y1, int y2, uint8_t colour);
// Rows y1..y2, columns x1..x2.
void SurfFill(Surface& surface, int x1, int y1, int x2, int y2, uint8_t colour);

// An 8 x 8 NES tile pattern: bit plane 0 (rows 0..7), then bit plane 1; bit 7
// is the leftmost pixel, and a pixel's value is plane 1's bit * 2 + plane 0's.
using Pattern = std::span<const uint8_t, 16>;

// pattern, opaque, colour 4 * palette + value, each pattern pixel a scale x
// scale square with its top-left corner at (x, y).
void DrawTile(Surface& surface, Pattern pattern, int palette, int x, int y, int scale);
// As DrawTile, mirrored by the flips (0 or 1), value 0 transparent.
void DrawSprite(Surface& surface, Pattern pattern, int palette, int x, int y, int scale, int vflip,
                int hflip);
// Undoes DrawSprite with the same arguments: copies exactly the pixels it
// covered back from source, which has the same geometry as destination.
void EraseSprite(Surface& destination, const Surface& source, Pattern pattern, int x, int y,
                 int scale, int vflip, int hflip);

}  // namespace kstv
