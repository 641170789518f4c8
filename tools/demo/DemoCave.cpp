// Level 1: for now the meadow again, in the places of level 1.
#include "tools/demo/DemoLevel.h"

namespace kstv::demo {

const LevelDesign& CaveLevel() { return MeadowLevel(); }
const LevelDesign& PeaksLevel() { return MeadowLevel(); }

}  // namespace kstv::demo
