#pragma once
// Surfaces (256-colour off-screen bitmaps bound to one picture), their creation
// and blit, the line and fill primitives and tile and sprite drawing. Drawing
// writes colour indexes into Pixels only; SurfBlit shows a surface.
//
// Geometry: W (row length) is the picture's outer width in twips, H its inside
// height in pixels; pixel (x, y) is byte W * y + x. Nothing is clipped by column
// or row: only indexes outside the buffer are skipped.
#include <cstdint>
#include <vector>

#include "game/ColourTables.h"
#include "game/GameImage.h"
#include "render/KSTV_Decl.h"
#include "render/Picture.h"

namespace kstv {

// Fixed colours, palette layout.
constexpr uint32_t Purple = 0x800080;  // red 128, green 0, blue 128
constexpr uint32_t Grey = 0xA0A0A0;    // 160, 160, 160

// Colour indexes the windows draw with.
constexpr uint8_t GridColour = 32;       // black: grid lines, erased boxes
constexpr uint8_t SelectionColour = 33;  // grey: selection boxes

struct Surface {
  BitmapInfo Info{};            // zero until SurfInit
  std::vector<uint8_t> Pixels;  // biSizeImage colour indexes

  int W() const { return Info.bmiHeader.biWidth; }
  int H() const { return -Info.bmiHeader.biHeight; }
  // Colour-table entry in palette layout.
  uint32_t Colour(int entry) const { return Info.bmiColors[entry]; }
  void SetColour(int entry, uint32_t value) { Info.bmiColors[entry] = value; }
};

// Creates or re-creates surface for picture: header, a zero-filled buffer of
// 2 (W - 1)(H - 1) bytes, and the colour entries taken from the palette set at
// paletteSet (16 colour bytes) and the sprite palettes at spritePalettes (16
// bytes); other colour entries keep their values.
void SurfInit(const Picture& picture, Surface& surface, const GameImage& rom,
              const ColourTables& colours, RomPos paletteSet, RomPos spritePalettes);

// Copies rows 0..H-1 through SetDIBits into the picture and repaints it.
// Returns the rows copied. Rows whose indexes and colours are those the
// picture shows already are not converted again (the same pixels).
int SurfBlit(Picture& picture, const Surface& surface);

// (x, y) for x = x1..x2; nothing when x1 > x2.
void SurfHLine(Surface& surface, int x1, int x2, int y, uint8_t colour);
// (x, y) for y = y1..y2; nothing when y1 > y2.
void SurfVLine(Surface& surface, int x, int y1, int y2, uint8_t colour);
// Rows y1..y2, columns x1..x2.
void SurfFill(Surface& surface, int x1, int y1, int x2, int y2, uint8_t colour);

// The 8 x 8 pattern at file offset tile, opaque, colour 4 * palette + value, each
// pattern pixel a scale x scale square with its top-left corner at (x, y).
void DrawTile(Surface& surface, const GameImage& rom, FileOffset tile, int palette, int x, int y,
              int scale);
// As DrawTile, mirrored by the flips (0 or 1), value 0 transparent.
void DrawSprite(Surface& surface, const GameImage& rom, FileOffset tile, int palette, int x, int y,
                int scale, int vflip, int hflip);
// Undoes DrawSprite with the same arguments: copies exactly the pixels it
// covered back from source, which has the same geometry as destination.
void EraseSprite(Surface& destination, const Surface& source, const GameImage& rom, FileOffset tile,
                 int x, int y, int scale, int vflip, int hflip);

}  // namespace kstv
