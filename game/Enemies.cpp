// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Enemies.h"

#include <array>
#include <cmath>
#include <string>

#include "game/DescribedRead.h"

namespace kstv {

namespace {

// Reads the enemies' bytes from the game image, follows a type to its sprite data, and moves an
// enemy by writing its position. A type leads from its config cell to a type header, a frame
// record and an offset table, each reached through a low and a high pointer byte. FollowChain
// walks these stages and keeps the pointer bytes, so that ReadPieceRuns can name the cause when a
// run leaves the image. The writers at the end resolve both positions before the first Set.
constexpr int TypeCellTable = 11;     // config ID of the type cells
constexpr int64_t PointerPage = 128;  // high byte of processor address 0x8000
constexpr int64_t OffsetPage = 160;   // high byte of processor address 0xA000
constexpr RomPos PointerBias = 17;    // the iNES header and the 1 of 1-based positions

// The enemy tables, by EnemyField: level table entry and what the byte is.
struct EnemyTable {
  LevelEntry Entry;
  const char* Name;
};
constexpr std::array<EnemyTable, 4> EnemyTables{{
    {LevelEntry::EnemyTypes, "type"},
    {LevelEntry::EnemyXs, "X position"},
    {LevelEntry::EnemyYs, "Y position"},
    {LevelEntry::EnemyScreens, "screen number"},
}};

// The enumerator's value is the row number, so EnemyTables has to keep the order of EnemyField.
const EnemyTable& TableOf(EnemyField field) { return EnemyTables[static_cast<size_t>(field)]; }

// A pointer read from its low-byte and high-byte tables of set `set`, index n,
// with where its bytes lie; name says whose pointer it is, and nAt, for an
// index read from the image, where that byte lies (0 otherwise).
struct PointerBytes {
  uint8_t Lo, Hi;
  RomPos LoAt, HiAt;
};
template <class Name>
PointerBytes ReadPointer(const GameLevel& level, LevelEntry low, LevelEntry high, int set, int n,
                         RomPos nAt, const Name& name) {
  auto text = [&](const char* half) {
    // half is captured by value because text's parameter is gone when the message is built; the
    // rest outlives both reads.
    return [&, half] {
      std::string index = "index " + std::to_string(n);
      if (nAt != 0) index += ", " + ImageByteText(level.Rom(), nAt);
      return "the " + std::string(half) + " byte of " + name() + " (" + index + ")";
    };
  };
  const LevelEntry lo = InSet(low, set), hi = InSet(high, set);
  return {level.Byte(lo, n, text("low")), level.Byte(hi, n, text("high")), level.Position(lo, n),
          level.Position(hi, n)};
}

// Takes the address relative to page, moves it by pageBase pages of 256 bytes and makes it a
// 1-based file position. Hi 0x9C, Lo 0x06, page 128 and page base 16 give 256 * (156 - 128 + 16) +
// 6 + 17 = 11287. Nothing is bounded here: RunFrom checks the position when bytes are read from
// it.
RomPos PositionOf(PointerBytes p, int64_t page, int64_t pageBase) {
  return 256 * (p.Hi - page + pageBase) + p.Lo + PointerBias;
}

// `"velbrand.nes": the type header pointer of enemy type 2F, the bytes at
// offsets 0x31C06 and 0x31D06, gives position 600000 (page base 0x100, entry
// 36 of level 0 in "kestrova.dat")`.
std::string PointerCause(const GameLevel& level, const PointerBytes& p, const std::string& whose,
                         LevelEntry pageBase, RomPos given) {
  const LevelTables& t = level.Tables();
  return ImageLead(level.Rom()) + whose + ", the bytes at offsets " + OffsetHex(p.LoAt) + " and " +
         OffsetHex(p.HiAt) + ", gives position " + std::to_string(given) + " (page base " +
         SignedHex(level.Value(pageBase)) + ", " +
         EntryName(t.Sources, t.CurLevel, EntryNumber(pageBase)) + ")";
}

std::string TypeName(uint8_t type) { return "enemy type " + Hex(type); }

std::string FrameText(uint8_t type, const SpriteChain& c) {
  return "the frame record of " + TypeName(type) + " (frame " + std::to_string(c.Frame) + ", set " +
         std::to_string(c.Set) + ")";
}

// The pointer bytes each place of a chain came from, for its reads' messages.
struct ChainPointers {
  PointerBytes Header, Frame, Offsets;
};

std::string HeaderPointerName(uint8_t type) {
  return "the type header pointer of " + TypeName(type);
}
std::string FramePointerName(uint8_t type) { return "the frame pointer of " + TypeName(type); }
std::string OffsetPointerName(uint8_t type) {
  return "the offset table pointer of " + TypeName(type);
}

SpriteChain FollowChain(const GameLevel& level, uint8_t type, ChainPointers& from) {
  const GameImage& rom = level.Rom();
  SpriteChain c;

  const int32_t cell = EntryAt(level.Cfg(), TypeCellTable, type, [type] {
    return "the type cell of " + TypeName(type) + " (config ID 11)";
  });
  // Bit 7 of the cell picks the set, the low seven bits the header: 0x85 gives set 1, header 5.
  c.Set = (cell >> 7) & 1;
  c.Header = cell & 127;
  const LevelEntry chainPages = InSet(LevelEntry::ChainPageBase, c.Set);

  from.Header = ReadPointer(level, LevelEntry::HeaderPointersLow, LevelEntry::HeaderPointersHigh,
                            c.Set, c.Header, 0, [type] { return HeaderPointerName(type); });
  c.H = PositionOf(from.Header, PointerPage, level.Value(chainPages));
  // Only the header's third byte is used. H goes along as the position the pointer gave, distinct
  // from the byte wanted.
  c.Frame = RunFrom(
      rom, c.H, c.H + 2, 1,
      [&] { return PointerCause(level, from.Header, HeaderPointerName(type), chainPages, c.H); },
      [&] {
        return "the type header of " + TypeName(type) + " (header " + std::to_string(c.Header) +
               ", set " + std::to_string(c.Set) + ")";
      })[0];

  // The frame number came from the image, so its position is passed for the message; the header
  // number came from the config cell and passes 0.
  from.Frame = ReadPointer(level, LevelEntry::FramePointersLow, LevelEntry::FramePointersHigh,
                           c.Set, c.Frame, c.H + 2, [type] { return FramePointerName(type); });
  c.F = PositionOf(from.Frame, PointerPage, level.Value(chainPages));
  const auto head = RunFrom(
      rom, c.F, c.F, 2,
      [&] { return PointerCause(level, from.Frame, FramePointerName(type), chainPages, c.F); },
      [&] { return FrameText(type, c); });
  // Bit 7 is the offset table's set, the low seven bits the piece count less one, so the count is
  // 1 to 128: 0x83 gives set 1 and 4 pieces.
  c.OffsetSet = head[0] >> 7;
  c.Pieces = (head[0] & 127) + 1;
  c.OffsetTable = head[1];

  const LevelEntry offsetPages = InSet(LevelEntry::OffsetPageBase, c.OffsetSet);
  from.Offsets =
      ReadPointer(level, LevelEntry::OffsetPointersLow, LevelEntry::OffsetPointersHigh, c.OffsetSet,
                  c.OffsetTable, c.F + 1, [type] { return OffsetPointerName(type); });
  // P is only computed here; ReadPieceRuns checks it when it takes the run.
  c.P = PositionOf(from.Offsets, OffsetPage, level.Value(offsetPages));
  return c;
}

}  // namespace

LevelEntry EntryOf(EnemyField field) { return TableOf(field).Entry; }

std::string FieldText(EnemyField field, int64_t enemy) {
  return "the " + std::string(TableOf(field).Name) + " of enemy " + std::to_string(enemy);
}

uint8_t FieldValue(const GameLevel& level, int64_t enemy, EnemyField field) {
  return level.Byte(EntryOf(field), enemy, [=] { return FieldText(field, enemy); });
}

EnemyFields ReadEnemy(const GameLevel& level, int i) {
  return {FieldValue(level, i, EnemyField::Screen), FieldValue(level, i, EnemyField::X),
          FieldValue(level, i, EnemyField::Y), FieldValue(level, i, EnemyField::Type)};
}

std::vector<int> EnemiesOnScreen(const GameLevel& level, int screen) {
  std::vector<int> shown;
  int running = 0;
  const int64_t last = level.Value(LevelEntry::LastEnemy);
  // LastEnemy is an index, not a count, hence <=; a negative one leaves the list empty.
  for (int64_t i = 0; i <= last; ++i) {
    const int s = FieldValue(level, i, EnemyField::Screen);
    if (s > running) running = s;
    // An enemy whose screen number is below the highest so far is listed on no screen. With
    // screens 0, 1, 0, 2 a call for screen 0 gives enemy 0 only.
    if (s < running || s != screen) continue;
    shown.push_back(static_cast<int>(i));
  }
  return shown;
}

SpriteChain FollowSpriteChain(const GameLevel& level, uint8_t type) {
  ChainPointers from;
  return FollowChain(level, type, from);
}

PieceRuns ReadPieceRuns(const GameLevel& level, uint8_t type) {
  PieceRuns runs;
  ChainPointers from;
  runs.Chain = FollowChain(level, type, from);
  const SpriteChain& c = runs.Chain;
  // A piece takes two bytes in the frame record, after its two leading bytes, and two in the
  // offset table: 4 pieces make two runs of 8 bytes.
  const int64_t bytes = 2 * int64_t{c.Pieces};
  const LevelEntry chainPages = InSet(LevelEntry::ChainPageBase, c.Set);
  const LevelEntry offsetPages = InSet(LevelEntry::OffsetPageBase, c.OffsetSet);
  runs.Record = RunFrom(
      level.Rom(), c.F, c.F + 2, bytes,
      [&] { return PointerCause(level, from.Frame, FramePointerName(type), chainPages, c.F); },
      [&] { return "the pieces in " + FrameText(type, c); });
  runs.Offsets = RunFrom(
      level.Rom(), c.P, c.P, bytes,
      [&] { return PointerCause(level, from.Offsets, OffsetPointerName(type), offsetPages, c.P); },
      [&] {
        return "the offset table of " + TypeName(type) + " (offset table " +
               std::to_string(c.OffsetTable) + ", set " + std::to_string(c.OffsetSet) + ")";
      });
  return runs;
}

EnemySprite EnemyPieces(const GameLevel& level, uint8_t type) {
  const PieceRuns runs = ReadPieceRuns(level, type);
  EnemySprite sprite;
  sprite.Chain = runs.Chain;
  sprite.Count = runs.Chain.Pieces;
  for (int n = 0; n < sprite.Count; ++n) sprite.Pieces[n] = runs.Piece(n);
  return sprite;
}

const PieceRuns& PassChains::Of(const GameLevel& level, uint8_t type) {
  // A negative slot marks a type not read yet. The slot is set last, so a read that throws leaves
  // the type unread. A type already held is returned without consulting level, so the object must
  // not be kept across a change of level or of these bytes.
  if (slot_[type] < 0) {
    runs_.push_back(ReadPieceRuns(level, type));
    slot_[type] = static_cast<int16_t>(runs_.size() - 1);
  }
  return runs_[static_cast<size_t>(slot_[type])];
}

std::string EnemyItemText(uint8_t type, uint8_t y, uint8_t x) {
  return Hex(type) + " @ Y=" + Hex(y) + " X=" + Hex(x);
}

std::optional<int> EnemyUnderPointer(const GameLevel& level, int screen, double x, double y) {
  constexpr double Reach = 8;
  // Where several enemies overlap, the lowest index wins. Both edges count: x = 100 reaches X
  // positions 92 to 108.
  for (int i : EnemiesOnScreen(level, screen)) {
    const double ex = FieldValue(level, i, EnemyField::X), ey = FieldValue(level, i, EnemyField::Y);
    if (x - Reach <= ex && ex <= x + Reach && y - Reach <= ey && ey <= y + Reach) return i;
  }
  return std::nullopt;
}

uint8_t PlacementCoordinate(double v) {
  // The limits come before the cast, which is undefined for values uint8_t cannot hold. -3 gives
  // 0, 300 gives 255, 2.5 gives 2 and 3.5 gives 4.
  if (!(v > 0)) return 0;  // NaN too
  if (v > 255) return 255;
  // The default rounding mode: to nearest, a half to the even neighbour.
  return static_cast<uint8_t>(std::nearbyint(v));
}

namespace {

// Both position bytes of enemy checked before either is written.
struct PositionBytes {
  RomPos Y, X;
};
PositionBytes CheckedPositions(const Program& program, int enemy) {
  const GameLevel level = LevelOf(program);
  // The values are dropped: a failing read has to stop the move here, or Y could be written
  // without X.
  FieldValue(level, enemy, EnemyField::Y);
  FieldValue(level, enemy, EnemyField::X);
  return {level.Position(LevelEntry::EnemyYs, enemy), level.Position(LevelEntry::EnemyXs, enemy)};
}

}  // namespace

// No step is opened here, so a caller wanting both writes undone together holds an EditStep around
// the call.
void PlaceEnemy(Program& program, int enemy, double x, double y) {
  const PositionBytes at = CheckedPositions(program, enemy);
  program.RomImage.Set(at.Y, PlacementCoordinate(y), "the Y position of an enemy");
  program.RomImage.Set(at.X, PlacementCoordinate(x), "the X position of an enemy");
}

void SnapEnemy(Program& program, int enemy) {
  // Clearing the low three bits rounds down to a multiple of 8, not to the nearest: 0x5F becomes
  // 0x58.
  constexpr uint8_t Grid = 0xF8;
  const PositionBytes at = CheckedPositions(program, enemy);
  GameImage& rom = program.RomImage;
  rom.Set(at.Y, rom.At(at.Y, "the Y position of an enemy") & Grid, "the Y position of an enemy");
  rom.Set(at.X, rom.At(at.X, "the X position of an enemy") & Grid, "the X position of an enemy");
}

}  // namespace kstv
