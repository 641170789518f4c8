// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Masses of rock, snow or ice, drawn in a level's layouts as one key per
// material. Each cell of a mass becomes the block of its material whose open
// sides face the open space beside it, so that layouts are drawn as shapes and
// their edges follow.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoLevel.h"

namespace kstv::demo {

// The sides of a mass that face open space.
enum Side { Top = 1, Bottom = 2, Left = 4, Right = 8 };

struct MassMaterial {
  char Key;
  const char* Picture;  // its blocks show pictures Picture_0 .. Picture_15, by open sides
  uint8_t Palette, Type;
};

struct MassUse {
  int Material, Sides;
  friend auto operator<=>(const MassUse&, const MassUse&) = default;
};

// A level's layouts and blocks with its masses resolved. It holds views into
// itself, so it is made once and never copied.
class MassLevel {
 public:
  // solidKeys: blocks a mass counts as closed against, besides the masses.
  MassLevel(std::span<const LayoutMap> drawn, std::span<const MassMaterial> materials,
            std::string_view solidKeys, std::span<const BlockDef> designed);
  MassLevel(const MassLevel&) = delete;
  MassLevel& operator=(const MassLevel&) = delete;

  std::span<const LayoutMap> Layouts() const { return maps_; }
  // The designed blocks, then one block for each use.
  std::span<const BlockDef> Blocks() const { return blocks_; }
  // The material and open sides of each mass block the layouts use.
  const std::vector<MassUse>& Uses() const { return uses_; }
  // The picture a use's block shows.
  std::string Picture(const MassUse& use) const;
  // Adds to sheet the picture of every use, once where materials share their
  // pictures, as draw makes it for the material and the open sides.
  void AddPictures(TileSheet& sheet,
                   const std::function<PixelArt(const MassMaterial&, int sides)>& draw) const;

 private:
  std::span<const MassMaterial> materials_;
  std::vector<std::array<std::string, 16>> rows_;
  std::vector<LayoutMap> maps_;  // views into rows_
  std::vector<MassUse> uses_;
  std::vector<std::string> pictures_;  // by use
  std::vector<BlockDef> blocks_;       // naming pictures_
};

// face with the open space cut from its open sides: ragged by a few pixels,
// nearly flat on top so that what stands there stands on its rim, the corners
// between two open sides rounded. The rim is topRim where open space lies
// above (two pixels deep), sideRim along the other open sides.
PixelArt CutSides(PixelArt face, int sides, uint8_t topRim, uint8_t sideRim);

}  // namespace kstv::demo
