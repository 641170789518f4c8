#pragma once
// The demo's enemy kinds and where they stand: each kind's sprite frames made
// of 8 x 8 pieces, and the placements, screen by screen.
#include <cstdint>
#include <vector>

namespace kstv::demo {

// Piece attributes as the game stores them.
constexpr uint8_t FlipV = 0x80, FlipH = 0x40, Behind = 0x20;  // bits 0, 1: sprite palette

constexpr int CommonSheet = -1;  // the pages every screen shows

struct PieceDef {
  const char* Picture;  // in the frame's sheet
  int Col, Row;         // tile of the picture
  uint8_t Attributes;
  int8_t Dy, Dx;  // offset from the enemy's position, pixels
};

struct FrameDef {
  const char* Name;
  int TableSet;   // the frame tables it is listed in (0 or 1)
  int Sheet;      // CommonSheet, or the graphics set whose pages hold its tiles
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
  int Kind;  // enemy type: index into EnemyKinds()
};

constexpr int CrowdKind = 0;  // the beetle, four pieces: the extra enemies of the options

const std::vector<FrameDef>& EnemyFrames();
// Enemy type T is EnemyKinds()[T].
const std::vector<KindDef>& EnemyKinds();
// The level's enemies, screens in ascending order.
const std::vector<Placement>& EnemyPlacements();

}  // namespace kstv::demo
