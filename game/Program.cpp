#include "game/Program.h"

namespace kstv {

void SurfInit(const Picture& picture, Surface& surface, const Program& program) {
  SurfInit(picture, surface, program.RomImage, program.Colours,
           program.E(15) + 20 * program.Level.CurPalIdx, program.E(44));
}

}  // namespace kstv
