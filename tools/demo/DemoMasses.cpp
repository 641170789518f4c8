// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoMasses.h"

#include <set>
#include <stdexcept>

namespace kstv::demo {
namespace {

// The key a mass block stands under in the layouts as the editor's tables are
// made: above the drawn characters, which are plain ASCII.
char UseKey(const MassUse& use) { return static_cast<char>(0x80 + 16 * use.Material + use.Sides); }

// How far the open space reaches into the block at a side: a few pixels,
// ragged, the same at both ends so that neighbours meet; a floor only one or
// two.
int Margin(int along, int seed, bool floor) {
  // Both ends return before any noise is used, so the edge has the same depth where two blocks
  // touch, whatever the seed.
  if (along == 0 || along == 15) return floor ? 1 : 3;
  // The division holds one depth over a run of pixels: on a floor, 4..7 share a value.
  return floor ? 1 + Noise(along / 4, 0, seed) % 2 : 2 + Noise(along / 3, 0, seed) % 3;
}

}  // namespace

MassLevel::MassLevel(std::span<const LayoutMap> drawn, std::span<const MassMaterial> materials,
                     std::string_view solidKeys, std::span<const BlockDef> designed)
    : materials_(materials) {
  auto material = [&](char key) {
    for (size_t m = 0; m < materials.size(); ++m)
      if (materials[m].Key == key) return static_cast<int>(m);
    return -1;
  };
  // Looks at the drawn map, not at the rows being rewritten, so neighbours already changed to use
  // keys are still recognised.
  auto closed = [&](const LayoutMap& map, int row, int col) {
    // Counting the outside as closed means a mass that reaches the screen's border gets no rim
    // there.
    if (row < 0 || row > 15 || col < 0 || col > 15) return true;  // beyond the screen
    const std::string_view line = map[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= line.size()) return true;
    const char key = line[static_cast<size_t>(col)];
    return material(key) >= 0 || solidKeys.find(key) != std::string_view::npos;
  };
  std::set<MassUse> used;
  for (const LayoutMap& map : drawn) {
    std::array<std::string, 16>& rows = rows_.emplace_back();
    for (int r = 0; r < 16; ++r) {
      std::string& row = rows[static_cast<size_t>(r)];
      row = map[static_cast<size_t>(r)];
      for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        const int m = material(row[static_cast<size_t>(c)]);
        if (m < 0) continue;
        // A side's bit is set when that neighbour is open: a cell with air above and mass on the
        // other three sides gets just Top.
        const int sides = (closed(map, r - 1, c) ? 0 : Top) | (closed(map, r + 1, c) ? 0 : Bottom) |
                          (closed(map, r, c - 1) ? 0 : Left) | (closed(map, r, c + 1) ? 0 : Right);
        used.insert({m, sides});
        // Each material takes 16 keys from 0x80 up, so a char has room for eight materials.
        row[static_cast<size_t>(c)] = UseKey({m, sides});
      }
    }
  }
  // A second pass, because maps_ holds views into the strings of rows_: adding to rows_ while
  // views exist could move the strings and leave the views dangling.
  for (const auto& rows : rows_) {
    LayoutMap& map = maps_.emplace_back();
    for (size_t r = 0; r < 16; ++r) map[r] = rows[r];
  }
  uses_.assign(used.begin(), used.end());
  // All names are stored before the loop below takes their c_str(), as a growing list could move
  // them. uses_ and pictures_ share their index.
  for (const MassUse& use : uses_) pictures_.push_back(Picture(use));
  // The designed blocks come first and so keep their numbers; the mass blocks follow them.
  blocks_.assign(designed.begin(), designed.end());
  for (size_t i = 0; i < uses_.size(); ++i) {
    const MassMaterial& m = materials[static_cast<size_t>(uses_[i].Material)];
    for (const BlockDef& block : designed)
      if (block.Key == m.Key) throw std::logic_error("a block under the key of a mass");
    blocks_.push_back(Whole(UseKey(uses_[i]), pictures_[i].c_str(), m.Palette, m.Type));
  }
}

// Sides 5 of a material with picture "rock" gives "rock_5". The blocks and AddPictures both get
// the name here, which is what ties a block to its drawing.
std::string MassLevel::Picture(const MassUse& use) const {
  return std::string(materials_[static_cast<size_t>(use.Material)].Picture) + "_" +
         std::to_string(use.Sides);
}

void MassLevel::AddPictures(
    TileSheet& sheet, const std::function<PixelArt(const MassMaterial&, int sides)>& draw) const {
  std::set<std::string> added;
  for (const MassUse& use : uses_) {
    const std::string name = Picture(use);
    // Materials may share a picture name; the first use draws it and later ones are skipped, so
    // the sheet gets each name once.
    if (added.insert(name).second)
      sheet.Add(name, draw(materials_[static_cast<size_t>(use.Material)], use.Sides));
  }
}

// Cuts the open sides out of a 16 x 16 face as colour 0, then paints rims along the cut. Each side
// has its own seed, so their ragged edges differ.
PixelArt CutSides(PixelArt face, int sides, uint8_t topRim, uint8_t sideRim) {
  auto open = [&](int x, int y) {
    if ((sides & Top) && y < Margin(x, 51, true)) return true;
    if ((sides & Bottom) && 15 - y < Margin(x, 52, false)) return true;
    if ((sides & Left) && x < Margin(y, 53, false)) return true;
    if ((sides & Right) && 15 - x < Margin(y, 54, false)) return true;
    auto corner = [&](int cx, int cy) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      return dx * dx + dy * dy > 36;
    };
    const bool top = sides & Top, bottom = sides & Bottom, left = sides & Left,
               right = sides & Right;
    if (top && left && x < 6 && y < 6) return corner(6, 6);
    if (top && right && x > 9 && y < 6) return corner(10, 6);
    if (bottom && left && x < 6 && y > 9) return corner(6, 10);
    if (bottom && right && x > 9 && y > 9) return corner(10, 10);
    return false;
  };
  face.Where(open, 0);
  // The rims are judged on this copy, so a rim painted by one pass does not change what the next
  // one sees.
  const PixelArt cut = face;
  // Pixels outside the block do not count as air, so no rim appears along the seam with a
  // neighbouring block.
  auto air = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 16 && y < 16 && cut.At(x, y) == 0;
  };
  auto solid = [&](int x, int y) { return cut.At(x, y) != 0; };
  face.Where(
      [&](int x, int y) {
        return solid(x, y) && (air(x - 1, y) || air(x + 1, y) || air(x, y + 1));
      },
      sideRim);
  // Painted after the side rim, so a pixel with air both above and beside it takes topRim.
  face.Where([&](int x, int y) { return solid(x, y) && air(x, y - 1); }, topRim);
  face.Where(
      [&](int x, int y) {
        // Adds a second row to the top rim: with air down to y = 1, row 2 was painted above and
        // row 3 is painted here, except where the face has colour 1.
        return solid(x, y) && !air(x, y - 1) && air(x, y - 2) && cut.At(x, y) != 1;
      },
      topRim);
  return face;
}

}  // namespace kstv::demo
