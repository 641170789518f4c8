#include "game/EnemyScreen.h"

#include <algorithm>

#include "config/Common.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr int DimmedPalettes = 4;  // palette p + 4: the dimmed copy of palette p
constexpr int SheetPalette = 18;   // colours 72..75
constexpr int FirstSwatchColour = 72;

// The pixels an enemy piece can cover: positions are bytes and offsets signed
// bytes, so an 8 x 8 piece at scale 1 lies within columns and rows -128..389
// of the screen (as indexes W y + x, like every drawing).
constexpr int64_t ReachFirst = -128, ReachLast = 255 + 127 + 7;

// SurfEnemBack := SurfEnemScreen. Apart from the background's 256 x 256 pixels
// only enemy pieces draw on SurfEnemScreen, and SurfInit creates both surfaces
// zeroed, so the two can differ only within the pieces' reach: copying its
// 518 runs of 518 bytes (a quarter of a megabyte) makes them equal, where the
// whole buffer is two megabytes.
void CopyBackground(Program& program) {
  const std::vector<uint8_t>& screen = program.SurfEnemScreen.Pixels;
  std::vector<uint8_t>& back = program.SurfEnemBack.Pixels;
  const int64_t w = program.SurfEnemScreen.W(), size = static_cast<int64_t>(screen.size());
  if (back.size() != screen.size() || program.SurfEnemBack.W() != w || w <= 0) {
    back = screen;
    return;
  }
  for (int64_t y = ReachFirst; y <= ReachLast; ++y) {
    const int64_t first = std::max<int64_t>(w * y + ReachFirst, 0);
    const int64_t last = std::min<int64_t>(w * y + ReachLast, size - 1);
    if (first <= last)
      std::copy(screen.begin() + first, screen.begin() + last + 1, back.begin() + first);
  }
}

}  // namespace

void DrawEnemScreen(Program& program) {
  const GameImage& rom = program.RomImage;
  const uint8_t layout =
      rom.At(program.E(7) + program.CurScreen, "the screen table (level table entry 7)");
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const uint8_t t =
          rom.At(program.E(6) + 64 * layout + 8 * r + c, "the layout table (level table entry 6)");
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          const uint8_t b =
              rom.At(program.E(5) + 4 * t + 2 * i + j, "the structure table (level table entry 5)");
          const int p = *ByteNibble(
              rom.At(program.E(4) + b, "the block attribute table (level table entry 4)"), 1);
          for (int u = 0; u < 2; ++u)
            for (int v = 0; v < 2; ++v) {
              const uint8_t n = rom.At(program.E(3) + 256 * (2 * u + v) + b,
                                       "the block tile table (level table entry 3)");
              DrawTile(program.SurfEnemScreen, rom, program.Level.BgTileAddr[n], p + DimmedPalettes,
                       32 * c + 16 * j + 8 * v, 32 * r + 16 * i + 8 * u, 1);
            }
        }
    }
  CopyBackground(program);
}

void DrawSpriteSheet(Program& program) {
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 16; ++column)
      DrawTile(program.SurfEnemTile, program.RomImage, program.Level.SprTileAddr[16 * row + column],
               SheetPalette, 16 * column, 16 * row, 2);
}

void DrawSpriteSwatches(Program& program) {
  for (int n = 0; n < 8; ++n)
    SurfFill(program.SurfEnemPal, 32 * n, 0, 32 * n + 29, 29, FirstSwatchColour + n);
}

}  // namespace kstv
