// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures for the drawing tests: a bare surface of a given row length,
// colour tables whose entries say where they came from, and a game image in
// which only the bytes under test are set.
#include <cstdint>
#include <vector>

#include "game/ColourTables.h"
#include "game/GameImage.h"
#include "render/KVR_Render.h"

namespace kstv::test {

// A surface with rows of w bytes and rows * w pixels, every pixel `fill`.
inline Surface BareSurface(int w, int rows, uint8_t fill = 0) {
  Surface s;
  s.Info.bmiHeader.biSize = 40;
  s.Info.bmiHeader.biWidth = w;
  s.Info.bmiHeader.biHeight = -rows;
  s.Info.bmiHeader.biPlanes = 1;
  s.Info.bmiHeader.biBitCount = 8;
  s.Pixels.assign(static_cast<size_t>(w) * rows, fill);
  return s;
}

// NesColor[n] = 0x100000 + n, NesColorDim[n] = 0x200000 + n,
// NesColorBright[n] = 0x300000 + n.
inline ColourTables TaggedColours() {
  ColourTables t;
  for (uint32_t n = 0; n < 256; ++n) {
    t.NesColor[n] = 0x100000 + n;
    t.NesColorDim[n] = 0x200000 + n;
    t.NesColorBright[n] = 0x300000 + n;
  }
  return t;
}

// A zero game image with `bytes` written from position `first`.
inline GameImage ImageWith(RomPos first, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> image(GameImage::Size, 0);
  for (size_t i = 0; i < bytes.size(); ++i) image[static_cast<size_t>(first - 1) + i] = bytes[i];
  return GameImage(std::move(image));
}

}  // namespace kstv::test
