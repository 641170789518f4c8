// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enemies of the current level: which of them a screen shows, the sprite
// pieces an enemy type is built of, and the arithmetic of placing them with
// the mouse (drawing them is views/EnemyDrawing.h).
//
// Enemy tables (LevelEntry names, game/GameLevel.h), one byte per enemy
// i = 0..LastEnemy: EnemyScreens, EnemyXs, EnemyYs (pixels 0..255), EnemyTypes.
//
// The sprite chain of a type T (pointers are processor addresses, low and high
// byte in separate tables, each table in set 0 or 1; the page bases count 256
// bytes):
//   type cell   CfgData[CfgIndex[11] + T]: bit 7 table set s, bits 0..6 header h
//   header      H = 256 (hi - 128 + ChainPageBase[s]) + lo + 17,
//               lo/hi at HeaderPointersLow/High[s] + h; byte H + 2 is the frame f
//   frame       F = 256 (hi - 128 + ChainPageBase[s]) + lo + 17,
//               lo/hi at FramePointersLow/High[s] + f;
//               F: bit 7 offset set s2, bits 0..6 pieces - 1; F + 1 offset table o;
//               F + 2 + 2n tile, F + 3 + 2n attributes of piece n
//   offsets     P = 256 (hi - 160 + OffsetPageBase[s2]) + lo + 17,
//               lo/hi at OffsetPointersLow/High[s2] + o; P + 2n dy, P + 2n + 1 dx, signed
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "game/Program.h"

namespace kstv {

constexpr int MaxPieces = 128;

// The four tables' fields of an enemy.
enum class EnemyField : uint8_t { Type, X, Y, Screen };
// The field's table (EnemyTypes, EnemyXs, EnemyYs, EnemyScreens).
LevelEntry EntryOf(EnemyField field);
// What the byte is, for messages: "the X position of enemy 3".
std::string FieldText(EnemyField field, int64_t enemy);
// The byte enemy's field holds; a PositionError naming the table when it lies outside.
uint8_t FieldValue(const GameLevel& level, int64_t enemy, EnemyField field);

// One enemy's bytes of the four tables.
struct EnemyFields {
  uint8_t Screen = 0, X = 0, Y = 0, Type = 0;
};

// Enemy i's bytes; a PositionError naming the table when one lies outside.
EnemyFields ReadEnemy(const GameLevel& level, int i);

// The enemies (indexes in table order) that screen shows: an enemy counts only
// when its screen number is at least that of every enemy before it.
std::vector<int> EnemiesOnScreen(const GameLevel& level, int screen);

// The places the chain of a type leads to.
struct SpriteChain {
  int Set = 0;          // s, bit 7 of the type cell
  int Header = 0;       // h
  RomPos H = 0;         // type header
  int Frame = 0;        // f, byte H + 2
  RomPos F = 0;         // frame record
  int OffsetSet = 0;    // s2, bit 7 of byte F
  int OffsetTable = 0;  // o, byte F + 1
  RomPos P = 0;         // offset table
  int Pieces = 0;       // (byte F and 127) + 1
};

// One 8 x 8 piece: pattern number into SprTileAddr, attributes (bit 7 vertical
// flip, bit 6 horizontal flip, bits 0..1 sprite palette), offset in pixels
// from the enemy's position.
struct SpritePiece {
  uint8_t Tile = 0;
  uint8_t Attr = 0;
  int8_t Dy = 0, Dx = 0;

  int Palette() const { return 16 + (Attr & 3); }
  int VFlip() const { return (Attr >> 7) & 1; }
  int HFlip() const { return (Attr >> 6) & 1; }
};

// The chain of a type with its frame record's pieces and its offsets, as
// runs of the image (two bytes per piece each); read, nothing copied.
struct PieceRuns {
  SpriteChain Chain;
  std::span<const uint8_t> Record;   // from F + 2: tile, attributes
  std::span<const uint8_t> Offsets;  // from P: dy, dx

  SpritePiece Piece(int n) const {
    return {Record[2 * n], Record[2 * n + 1], static_cast<int8_t>(Offsets[2 * n]),
            static_cast<int8_t>(Offsets[2 * n + 1])};
  }
};

// The pieces of a type in record order, held in place (no allocation).
struct EnemySprite {
  SpriteChain Chain;
  int Count = 0;
  std::array<SpritePiece, MaxPieces> Pieces{};

  std::span<const SpritePiece> View() const { return {Pieces.data(), static_cast<size_t>(Count)}; }
};

// Follows the chain of type. A cell or position outside the config store or
// the image is a PositionError naming it and the table, e.g. "the frame
// record of enemy type 2F (frame 3, set 1)".
SpriteChain FollowSpriteChain(const GameLevel& level, uint8_t type);
// The chain and where its pieces lie; every run checked.
PieceRuns ReadPieceRuns(const GameLevel& level, uint8_t type);
// The chain and its pieces.
EnemySprite EnemyPieces(const GameLevel& level, uint8_t type);

// The piece runs of the types one pass over a screen's enemies draws, each
// type's chain followed once. Nothing writes the image during a pass; make a
// new one for every pass.
class PassChains {
 public:
  PassChains() { slot_.fill(-1); }
  // Raises what ReadPieceRuns raises (and tries again at the next call).
  const PieceRuns& Of(const GameLevel& level, uint8_t type);

 private:
  std::array<int16_t, 256> slot_;  // index into runs_, -1 when not read yet
  std::vector<PieceRuns> runs_;
};

// The item List1 shows for an enemy: "2F @ Y=68 X=1A" (hexadecimal).
std::string EnemyItemText(uint8_t type, uint8_t y, uint8_t x);

// The first enemy in table order that screen shows whose position lies within
// 8 pixels of the pointer (x, y) on both axes, bounds included.
std::optional<int> EnemyUnderPointer(const GameLevel& level, int screen, double x, double y);

// A pointer coordinate as a position byte: clamped to 0..255, then the nearest
// whole number, a half going to the even neighbour.
uint8_t PlacementCoordinate(double v);
// Left button: enemy's Y := the pointer's y, then its X := x, as above.
void PlaceEnemy(Program& program, int enemy, double x, double y);
// Right button: enemy's Y, then X, down to a multiple of 8.
void SnapEnemy(Program& program, int enemy);

}  // namespace kstv
