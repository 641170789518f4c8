// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoPalette.h"

#include <cmath>

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr double Lightness[4] = {0.27, 0.44, 0.62, 0.82};
constexpr double Saturation[4] = {0.62, 0.70, 0.80, 0.66};
// Hue in degrees of columns 1..12: blue, indigo, violet, magenta, rose, red,
// brown-orange, ochre, yellow-green, green, sea green, teal.
constexpr double Hues[12] = {222, 248, 274, 302, 334, 4, 22, 40, 76, 112, 146, 186};
constexpr uint8_t Greys[4][4] = {  // columns 0 and 13..15, row by row
    {100, 30, 4, 0}, {170, 6, 8, 2}, {236, 82, 12, 10}, {255, 190, 16, 14}};

Rgb FromHsl(double hue, double saturation, double lightness) {
  const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
  const double h = hue / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  const double m = lightness - c / 2;
  auto byte = [m](double v) { return static_cast<uint8_t>(std::lround(255 * (v + m))); };
  return {byte(r), byte(g), byte(b)};
}

}  // namespace

Rgb DemoColour(int n) {
  const int row = (n / 16) % 4, column = n % 16;
  if (column == 0 || column >= 13) {
    const uint8_t v = Greys[row][column == 0 ? 0 : column - 12];
    return {v, v, v};
  }
  return FromHsl(Hues[column - 1], Saturation[row], Lightness[row]);
}

std::vector<uint8_t> MakePaletteFile() {
  std::vector<uint8_t> file;
  file.reserve(768);
  for (int n = 0; n < 256; ++n)
    for (uint8_t component : DemoColour(n % 64)) file.push_back(component);
  return file;
}

// clang-format on
}  // namespace kstv::demo
