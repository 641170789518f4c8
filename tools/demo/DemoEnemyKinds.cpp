// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy kinds, frames and placements. Standing enemies have their position at
// their feet (negative Y offsets); swimmers and fliers at their middle.
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

// 16 x 16 standing on its position: top-left, top-right, bottom-left, bottom-right.
std::vector<PieceDef> Stand2x2(const char* picture, uint8_t palette) {
  // Braces follow PieceDef, with Dy before Dx. Rows at -16 and -8 end just above the position;
  // columns at -8 and 0 put it in the middle.
  return {{picture, 0, 0, palette, -16, -8}, {picture, 1, 0, palette, -16, 0},
          {picture, 0, 1, palette, -8, -8}, {picture, 1, 1, palette, -8, 0}};
}

// A left half of 8 x 16 and its mirror, standing on (or centred at) the position.
std::vector<PieceDef> Mirrored(const char* picture, uint8_t palette, int8_t top) {
  // Both columns use tile column 0, the right one turned by FlipH, so palette must come without
  // FlipH or both halves would face the same way. A top of -16 gives rows at -16 and -8, standing
  // on the position; -8 gives -8 and 0, centred on it. The casts are needed because the sums and
  // ORs are int, which braces refuse to narrow.
  return {{picture, 0, 0, palette, top, -8},
          {picture, 0, 0, static_cast<uint8_t>(palette | FlipH), top, 0},
          {picture, 0, 1, palette, static_cast<int8_t>(top + 8), -8},
          {picture, 0, 1, static_cast<uint8_t>(palette | FlipH), static_cast<int8_t>(top + 8), 0}};
}

// 16 x 24 standing on its position.
std::vector<PieceDef> Stand2x3(const char* picture, uint8_t palette, uint8_t legs) {
  // legs is a whole attribute byte that replaces palette in the lowest row: the snapper passes 3 |
  // Behind, so only its bottom two pieces carry Behind.
  std::vector<PieceDef> pieces;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      pieces.push_back({picture, col, row, row == 2 ? legs : palette,
                        static_cast<int8_t>(-24 + 8 * row), static_cast<int8_t>(-8 + 8 * col)});
  return pieces;
}

// 24 x 16 standing on its position, three tiles long.
std::vector<PieceDef> Stand3x2(const char* picture, uint8_t palette) {
  // Columns start at -12, -4 and 4, which centres the 24 pixels on the position.
  std::vector<PieceDef> pieces;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      pieces.push_back({picture, col, row, palette, static_cast<int8_t>(-12 + 8 * row),
                        static_cast<int8_t>(-12 + 8 * col)});
  return pieces;
}

// Hanging on a thread of three tiles above its middle.
std::vector<PieceDef> Hanging(const char* picture, const char* thread, uint8_t palette) {
  std::vector<PieceDef> pieces;
  // One thread tile is used three times; the last covers -16 to -9 and so meets the body, whose
  // top is -8. Declaring dy as int8_t converts the values here, so the braces need no cast.
  for (int8_t dy : {-32, -24, -16}) pieces.push_back({thread, 0, 0, palette, dy, -8});
  for (const PieceDef& piece : Mirrored(picture, palette, -8)) pieces.push_back(piece);
  return pieces;
}

// 32 x 16 standing on its position. The right half mirrors the left about it: claws at -16 and 8,
// body halves at -8 and 0.
std::vector<PieceDef> Crab4x2() {
  std::vector<PieceDef> pieces;
  for (int row = 0; row < 2; ++row) {
    const auto dy = static_cast<int8_t>(-16 + 8 * row);
    pieces.push_back({"crab_claw", 0, row, 3, dy, -16});
    pieces.push_back({"crab_body", 0, row, 3, dy, -8});
    // 3 | FlipH is a constant that fits uint8_t (0x43), so it needs no cast, unlike the variable
    // palette in Mirrored.
    pieces.push_back({"crab_body", 0, row, 3 | FlipH, dy, 0});
    pieces.push_back({"crab_claw", 0, row, 3 | FlipH, dy, 8});
  }
  return pieces;
}

}  // namespace

// Kinds refer to these frames by Name, so renaming one means changing EnemyKinds() too. The step
// and jump frames are named by no kind.
const std::vector<FrameDef>& EnemyFrames() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<FrameDef> frames = {
      {"beetle", 0, CommonSheet, 0, Mirrored("beetle", 0, -16)},
      {"beetle_step", 0, CommonSheet, 0, Mirrored("beetle_step", 0, -16)},
      {"spike_ball", 0, CommonSheet, 0,
       {{"spike", 0, 0, 1, -16, -8}, {"spike", 0, 0, 1 | FlipH, -16, 0},
        {"spike", 0, 0, 1 | FlipV, -8, -8}, {"spike", 0, 0, 1 | FlipV | FlipH, -8, 0}}},
      {"bat", 0, CommonSheet, 1,
       {{"bat_wing", 0, 0, 1, -4, -12}, {"bat_body", 0, 0, 1, -4, -4},
        {"bat_wing", 0, 0, 1 | FlipH, -4, 4}}},
      // Hanging upside down below its position.
      {"bat_hanging", 0, CommonSheet, 1,
       {{"bat_wing_up", 0, 0, 1 | FlipV, 0, -12}, {"bat_body", 0, 0, 1 | FlipV, 0, -4},
        {"bat_wing_up", 0, 0, 1 | FlipV | FlipH, 0, 4}}},
      {"hopper", 0, CommonSheet, 1, Stand2x2("hopper", 0)},
      {"hopper_jump", 0, CommonSheet, 1, Stand2x2("hopper_jump", 0)},

      {"snail", 1, MeadowSheet, 0, Stand2x2("snail", 2)},
      {"snapper", 1, MeadowSheet, 1, Stand2x3("snapper", 3, 3 | Behind)},
      {"bee", 1, MeadowSheet, 0,
       {{"bee_wing", 0, 0, 2, -16, -8}, {"bee_wing", 0, 0, 2 | FlipH, -16, 0},
        {"bee_body", 0, 0, 2, -8, -8}, {"bee_body", 1, 0, 2, -8, 0}}},
      {"fish", 1, LakeSheet, 1,
       {{"fish", 0, 0, 2, -8, -8}, {"fish", 1, 0, 2, -8, 0}, {"fish", 0, 1, 2, 0, -8},
        {"fish", 1, 1, 2, 0, 0}}},
      {"crab", 1, LakeSheet, 1, Crab4x2()},
      {"jelly", 1, LakeSheet, 1, Mirrored("jelly", 3, -8)},
      {"knight", 1, CastleSheet, 1, Stand2x3("knight", 2, 2)},
      {"knight_step", 1, CastleSheet, 1, Stand2x3("knight_step", 2, 2)},
      {"ghost", 1, CastleSheet, 1, Mirrored("ghost", 3, -8)},
      {"flame", 1, CastleSheet, 0, {{"flame", 0, 0, 3, -16, -4}, {"flame", 0, 1, 3, -8, -4}}},

      {"spider", 1, MineSheet, 0, Hanging("spider", "silk", 2)},
      {"mole", 1, MineSheet, 1, Stand2x2("mole", 3)},
      {"salamander", 1, DepthsSheet, 1, Stand3x2("salamander", 2)},
      {"fire_bubble", 1, DepthsSheet, 0, Mirrored("fire_bubble", 3, -8)},

      {"penguin", 1, SnowSheet, 1, Stand2x2("penguin", 2)},
      {"snowman", 1, SnowSheet, 1, Stand2x3("snowman", 3, 3)},
      {"yeti", 1, PalaceSheet, 1, Stand2x3("yeti", 2, 2)},
      {"wisp", 1, PalaceSheet, 1, Mirrored("wisp", 3, -8)},
  };
  return frames;
}

// The order of the rows is the enemy type and has to match enum Kind, so a new kind goes in at the
// same place in both. Each row has the TableSet of the frame it names.
const std::vector<KindDef>& EnemyKinds() {
  // The numbers end with hit points, speed and score: the yeti has 6, 1 and 5. All three are
  // uint8_t, so 255 is the highest possible.
  static const std::vector<KindDef> kinds = {
      {"beetle", 0, "beetle", 1, 1, 1},         {"spike ball", 0, "spike_ball", 255, 0, 0},
      {"bat", 0, "bat", 1, 2, 2},               {"hanging bat", 0, "bat_hanging", 1, 0, 2},
      {"hopper", 0, "hopper", 2, 2, 2},         {"snail", 1, "snail", 2, 1, 1},
      {"snapper", 1, "snapper", 3, 0, 3},       {"bee", 1, "bee", 1, 3, 2},
      {"fish", 1, "fish", 1, 2, 2},             {"crab", 1, "crab", 3, 1, 3},
      {"jelly", 1, "jelly", 2, 1, 2},           {"knight", 1, "knight", 4, 1, 5},
      {"ghost", 1, "ghost", 255, 1, 4},         {"flame", 1, "flame", 255, 0, 1},
      {"spider", 1, "spider", 1, 1, 2},         {"mole", 1, "mole", 2, 1, 2},
      {"salamander", 1, "salamander", 3, 2, 3}, {"fire bubble", 1, "fire_bubble", 255, 2, 1},
      {"penguin", 1, "penguin", 1, 3, 2},       {"snowman", 1, "snowman", 3, 0, 3},
      {"yeti", 1, "yeti", 6, 1, 5},             {"frost wisp", 1, "wisp", 255, 1, 4},
  };
  return kinds;
}

// clang-format on
}  // namespace kstv::demo
