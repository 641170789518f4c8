#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoSpriteArt.h"

namespace kstv::demo {

const LevelDesign& PeaksLevel() { return MeadowLevel(); }

void AddPeaksSprites(SpriteSheets&) {}

}  // namespace kstv::demo
