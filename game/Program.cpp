// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Program.h"

#include <algorithm>

#include "game/SurfaceColours.h"

namespace kstv {

// Gives surfaces the current level's colours. CreateSurface goes through this overload, then puts
// back the section's sprite colours it saved.
void SurfInit(const Picture& picture, Surface& surface, const Program& program) {
  const GameLevel level = LevelOf(program);
  SurfInit(
      picture, surface,
      ReadSurfaceColours(program.Colours, level.PaletteSetColours(), level.SpritePaletteColours()));
}

void CreateSurface(Program& program, SurfaceId id, const Picture& picture) {
  const SurfaceRow& row = RowOf(id);
  Surface& surface = program.*row.Member;
  // This must be asked before SurfInit, while empty pixels still mean a surface never created;
  // such a surface has no section colours worth keeping.
  const bool keep = row.SectionColours && !surface.Pixels.empty();
  std::array<uint32_t, SectionEntries> kept{};
  std::copy_n(&surface.Info.bmiColors[FirstSectionEntry], SectionEntries, kept.begin());
  SurfInit(picture, surface, program);
  if (keep) std::copy(kept.begin(), kept.end(), &surface.Info.bmiColors[FirstSectionEntry]);
}

}  // namespace kstv
