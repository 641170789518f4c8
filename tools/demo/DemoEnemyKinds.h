// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo's enemy kinds and where they stand: each kind's sprite frames made
// of 8 x 8 pieces, and the placements, screen by screen.
#include <cstdint>
#include <vector>

namespace kstv::demo {

// Piece attributes as the game stores them.
constexpr uint8_t FlipV = 0x80, FlipH = 0x40, Behind = 0x20;  // bits 0, 1: sprite palette

// The sprite sheets: pages 0 and 1 of every level, and the pages of each
// graphics set that a level's sections show.
enum Sheet {
  CommonSheet = -1,
  MeadowSheet,
  LakeSheet,
  CastleSheet,  // level 0, sets 0..2
  MineSheet,
  DepthsSheet,  // level 1, sets 0, 1
  SnowSheet,
  PalaceSheet,  // level 2, sets 0, 1
  SheetCount
};

// Enemy types, in the order of config table 11.
enum class Kind : uint8_t {
  Beetle,
  SpikeBall,
  Bat,
  BatHanging,
  Hopper,
  Snail,
  Snapper,
  Bee,
  Fish,
  Crab,
  Jelly,
  Knight,
  Ghost,
  Flame,
  Spider,
  Mole,
  Salamander,
  FireBubble,
  Penguin,
  Snowman,
  Yeti,
  Wisp
};

struct PieceDef {
  const char* Picture;  // in the frame's sheet
  int Col, Row;         // tile of the picture
  uint8_t Attributes;
  int8_t Dy, Dx;  // offset from the enemy's position, pixels
};

struct FrameDef {
  const char* Name;
  int TableSet;   // the frame tables it is listed in (0 or 1)
  int Sheet;      // the Sheet that holds its tiles
  int OffsetSet;  // the offset tables its offsets are kept in (0 or 1)
  std::vector<PieceDef> Pieces;
};

struct KindDef {
  const char* Name;
  int TableSet;       // bit 7 of the type cell
  const char* Frame;  // the frame the type header names
  uint8_t HitPoints, Speed, Score;
};

struct Placement {
  uint8_t Screen, X, Y;
  enum Kind Kind;  // enemy type: index into EnemyKinds()
};

constexpr Kind CrowdKind = Kind::Beetle;  // four pieces: the extra enemies of the options

const std::vector<FrameDef>& EnemyFrames();
// Enemy type T is EnemyKinds()[T].
const std::vector<KindDef>& EnemyKinds();

}  // namespace kstv::demo
