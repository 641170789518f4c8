// Surface creation (header, buffer, the colour entries the level gives) and blit.
#include <algorithm>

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
  header.biSizeImage = static_cast<uint32_t>(std::max<int64_t>(
      0, 2 * (static_cast<int64_t>(w) - 1) * (static_cast<int64_t>(h) - 1)));
  header.biClrUsed = 256;
}

// Entries 0..15 normal, 16..31 dimmed, 48..63 bright from the palette set's 16
// bytes (colour 0 of each palette is the set's shared byte 0); sprite entries
// 64 + j from the sprite palettes, purple where j is a multiple of 4 (so 72, 76,
// 80, 84); 64 and 68 untouched.
void WriteColours(Surface& surface, const ColourTables& colours,
                  std::span<const uint8_t> set, std::span<const uint8_t> sprites) {
  for (int j = 0; j < 16; ++j) {
    const bool shared = j % 4 == 0;
    const uint8_t c = set[shared ? 0 : j];
    surface.SetColour(j, colours.NesColor[c]);
    surface.SetColour(16 + j, colours.NesColorDim[c]);
    surface.SetColour(48 + j, colours.NesColorBright[c]);
    if (shared)
      surface.SetColour(72 + j, Purple);
    else
      surface.SetColour(64 + j, colours.NesColor[sprites[j - 1]]);
  }
  surface.SetColour(SelectionColour, Grey);
}

}  // namespace

void SurfInit(const Picture& picture, Surface& surface, const GameImage& rom,
              const ColourTables& colours, RomPos paletteSet, RomPos spritePalettes) {
  // Read first, so that a table outside the image leaves the surface as it was.
  const auto set = rom.Range(paletteSet, 16, "the level's palette set (level table 15)");
  // Byte 0 of the sprite palettes is never read (entry 64 stays as it is).
  const auto sprites =
      rom.Range(spritePalettes + 1, 15, "the level's sprite palettes (level table 44)");

  const int w = picture.OuterWidthTwips(), h = picture.InsideHeight();
  WriteHeader(surface.Info.bmiHeader, w, h);
  surface.Pixels.assign(surface.Info.bmiHeader.biSizeImage, 0);
  WriteColours(surface, colours, set, sprites);
}

int SurfBlit(Picture& picture, const Surface& surface) {
  const int rows = SetDIBits(picture.Dc(), picture.PersistentImage(), 0,
                             static_cast<uint32_t>(std::max(picture.InsideHeight(), 0)),
                             surface.Pixels, surface.Info, DIB_RGB_COLORS);
  picture.RepaintNow();
  return rows;
}

}  // namespace kstv
