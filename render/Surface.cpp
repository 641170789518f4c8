// SPDX-License-Identifier: GPL-3.0-or-later
// Surface creation: header, buffer, the colour entries the level gives.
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
  header.biSizeImage = static_cast<uint32_t>(
      std::max<int64_t>(0, 2 * (static_cast<int64_t>(w) - 1) * (static_cast<int64_t>(h) - 1)));
  header.biClrUsed = 256;
}

}  // namespace

void SurfColours(Surface& surface, const SurfaceColours& colours) {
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

void SurfInit(const Picture& picture, Surface& surface, const SurfaceColours& colours) {
  const int w = picture.OuterWidthTwips(), h = picture.InsideHeight();
  WriteHeader(surface.Info.bmiHeader, w, h);
  surface.Pixels.assign(surface.Info.bmiHeader.biSizeImage, 0);
  SurfColours(surface, colours);
}

}  // namespace kstv
