// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/LevelMapView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/Errors.h"
#include "game/ScreenUpdate.h"
#include "game/SurfaceColours.h"
#include "render/Picture.h"
#include "views/EnemyView.h"

namespace kstv {

// Counts the level's screens and composes them one at a time on a private pair of surfaces.
// Compose leaves palette indexes in screen_ and the section's colours in its colour entries;
// CopyPixels joins the two only when it copies. A screen must therefore be copied out before the
// next Compose, which replaces both.
int MapScreenCount(const GameLevel& level) {
  const int64_t last = level.Value(LevelEntry::LastScreen);
  if (last < 0)
    throw KstvError("the level has no screens (level table entry 16 is " + std::to_string(last) +
                    ")");
  // The entry is the last screen's number, so 255 gives 256 screens and passes, while 256 is
  // refused.
  if (last + 1 > MaxMapScreens)
    throw KstvError("the level has " + std::to_string(last + 1) +
                    " screens (level table entry 16); a map holds at most " +
                    std::to_string(MaxMapScreens));
  return static_cast<int>(last + 1);
}

MapScreens::MapScreens(const Program& program) : program_(program) {
  const HeadlessPicture picture(EnemyScreenDesign);  // the surfaces' geometry
  SurfInit(picture, screen_, program);
  SurfInit(picture, back_, program);
}

void MapScreens::Recolour() {
  const GameLevel level = LevelOf(program_);
  SurfColours(screen_, ReadSurfaceColours(program_.Colours, level.PaletteSetColours(),
                                          level.SpritePaletteColours()));
}

std::exception_ptr MapScreens::Compose(int screen) {
  // The screen's own section, in a copy of the tables: the program's are
  // CurScreen's.
  LevelTables tables = program_.Level;
  const GameLevel level(program_.RomImage, tables, program_.Cfg);
  std::exception_ptr failure;
  bool sprites = true;
  try {
    const SectionGraphics graphics = ReadSectionGraphics(level, program_.Colours, screen);
    // Changes the local copy only; the program's own tables keep CurScreen's section.
    ApplySectionTiles(tables, graphics);
    for (int i = 0; i < SectionEntries; ++i)
      screen_.SetColour(FirstSectionEntry + i, graphics.Colours[i]);
  } catch (const KstvError&) {
    failure = std::current_exception();
    // No return here: the background does not need the section's sprite tiles and is still drawn.
    sprites = false;
  }
  try {
    ComposeEnemyScreen(level, screen, screen_, back_);
    if (sprites) {
      ComposeEnemies(level, screen, screen_, back_, false, pass_);
      if (!failure) failure = pass_.Failure;
    }
  } catch (const KstvError&) {
    // A section failure came earlier and stays the one returned.
    if (!failure) failure = std::current_exception();
  }
  return failure;
}

void MapScreens::CopyPixels(std::span<uint32_t> out, size_t stride) const {
  const size_t w = static_cast<size_t>(std::max(screen_.W(), 0));
  const size_t last = MapScreenSide - 1;
  // The last row needs only its 256 pixels, not a full stride: with a stride of 300, out must hold
  // 300 * 255 + 256 = 76,756 entries.
  if (w < MapScreenSide || screen_.Pixels.size() < w * last + MapScreenSide ||
      stride < MapScreenSide || out.size() < stride * last + MapScreenSide)
    throw std::logic_error("the map's screen does not fit its surface or its rows");
  for (size_t y = 0; y < MapScreenSide; ++y) {
    const uint8_t* row = screen_.Pixels.data() + w * y;
    uint32_t* to = out.data() + stride * y;
    for (size_t x = 0; x < MapScreenSide; ++x) to[x] = 0xFF000000u | screen_.Colour(row[x]);
  }
}

}  // namespace kstv
