#include "game/Enemies.h"

#include <cmath>
#include <string>

#include "game/DescribedRead.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr int TypeCellTable = 11;     // config ID of the type cells
constexpr int64_t PointerPage = 128;  // high byte of processor address 0x8000
constexpr int64_t OffsetPage = 160;   // high byte of processor address 0xA000
constexpr RomPos PointerBias = 17;    // the iNES header and the 1 of 1-based positions

// The enemy tables: level table entry and what the byte is.
struct EnemyTable {
  int Entry;
  const char* Name;
};
constexpr EnemyTable ScreenTable{11, "screen number"};
constexpr EnemyTable XTable{12, "X position"};
constexpr EnemyTable YTable{13, "Y position"};
constexpr EnemyTable TypeTable{14, "type"};
constexpr int LastEnemyEntry = 19;

auto FieldText(const EnemyTable& table, int64_t i) {
  return [&table, i] {
    return "the " + std::string(table.Name) + " of enemy " + std::to_string(i) +
           " (level table entry " + std::to_string(table.Entry) + ")";
  };
}

uint8_t Field(const Program& program, const EnemyTable& table, int64_t i) {
  return ByteAt(program.RomImage, program.E(table.Entry) + i, FieldText(table, i));
}

// A pointer read from its low-byte and high-byte tables at entries loEntry and
// hiEntry, index n; name says whose pointer it is, for messages.
struct PointerBytes {
  uint8_t Lo, Hi;
};
template <class Name>
PointerBytes ReadPointer(const Program& program, int loEntry, int hiEntry, int n,
                         const Name& name) {
  auto text = [&](const char* half, int entry) {
    return [&, half, entry] {
      return "the " + std::string(half) + " byte of " + name() + " (index " + std::to_string(n) +
             ", level table entry " + std::to_string(entry) + ")";
    };
  };
  const uint8_t lo = ByteAt(program.RomImage, program.E(loEntry) + n, text("low", loEntry));
  const uint8_t hi = ByteAt(program.RomImage, program.E(hiEntry) + n, text("high", hiEntry));
  return {lo, hi};
}

RomPos PositionOf(PointerBytes p, int64_t page, int64_t pageBase) {
  return 256 * (p.Hi - page + pageBase) + p.Lo + PointerBias;
}

std::string TypeName(uint8_t type) { return "enemy type " + Hex(type); }

std::string FrameText(uint8_t type, const SpriteChain& c) {
  return "the frame record of " + TypeName(type) + " (frame " + std::to_string(c.Frame) + ", set " +
         std::to_string(c.Set) + ")";
}

}  // namespace

EnemyFields ReadEnemy(const Program& program, int i) {
  return {Field(program, ScreenTable, i), Field(program, XTable, i), Field(program, YTable, i),
          Field(program, TypeTable, i)};
}

std::vector<int> EnemiesOnScreen(const Program& program, int screen) {
  std::vector<int> shown;
  int running = 0;
  const int64_t last = program.E(LastEnemyEntry);
  for (int64_t i = 0; i <= last; ++i) {
    const int s = Field(program, ScreenTable, i);
    if (s > running) running = s;
    if (s < running || s != screen) continue;
    shown.push_back(static_cast<int>(i));
  }
  return shown;
}

SpriteChain FollowSpriteChain(const Program& program, uint8_t type) {
  const GameImage& rom = program.RomImage;
  const auto ofType = [type](const char* what) {
    return [type, what] { return std::string(what) + " " + TypeName(type); };
  };
  SpriteChain c;

  const int32_t cell = EntryAt(program.Cfg, TypeCellTable, type, [type] {
    return "the type cell of " + TypeName(type) + " (config ID 11)";
  });
  c.Set = (cell >> 7) & 1;
  c.Header = cell & 127;

  const PointerBytes header =
      ReadPointer(program, 40 + c.Set, 42 + c.Set, c.Header, ofType("the type header pointer of"));
  c.H = PositionOf(header, PointerPage, program.E(36 + c.Set));
  c.Frame = ByteAt(rom, c.H + 2, [&] {
    return "the type header of " + TypeName(type) + " (header " + std::to_string(c.Header) +
           ", set " + std::to_string(c.Set) + ")";
  });

  const PointerBytes frame =
      ReadPointer(program, 28 + c.Set, 30 + c.Set, c.Frame, ofType("the frame pointer of"));
  c.F = PositionOf(frame, PointerPage, program.E(36 + c.Set));
  const auto head = RunAt(rom, c.F, 2, [&] { return FrameText(type, c); });
  c.OffsetSet = head[0] >> 7;
  c.Pieces = (head[0] & 127) + 1;
  c.OffsetTable = head[1];

  const PointerBytes offsets = ReadPointer(program, 32 + c.OffsetSet, 34 + c.OffsetSet,
                                           c.OffsetTable, ofType("the offset table pointer of"));
  c.P = PositionOf(offsets, OffsetPage, program.E(38 + c.OffsetSet));
  return c;
}

PieceRuns ReadPieceRuns(const Program& program, uint8_t type) {
  PieceRuns runs;
  runs.Chain = FollowSpriteChain(program, type);
  const SpriteChain& c = runs.Chain;
  const int64_t bytes = 2 * int64_t{c.Pieces};
  runs.Record = RunAt(program.RomImage, c.F + 2, bytes,
                      [&] { return "the pieces in " + FrameText(type, c); });
  runs.Offsets = RunAt(program.RomImage, c.P, bytes, [&] {
    return "the offset table of " + TypeName(type) + " (offset table " +
           std::to_string(c.OffsetTable) + ", set " + std::to_string(c.OffsetSet) + ")";
  });
  return runs;
}

EnemySprite EnemyPieces(const Program& program, uint8_t type) {
  const PieceRuns runs = ReadPieceRuns(program, type);
  EnemySprite sprite;
  sprite.Chain = runs.Chain;
  sprite.Count = runs.Chain.Pieces;
  for (int n = 0; n < sprite.Count; ++n) sprite.Pieces[n] = runs.Piece(n);
  return sprite;
}

void DrawEnemy(Program& program, int i, bool erase) {
  const EnemyFields enemy = ReadEnemy(program, i);
  DrawEnemy(program, enemy, ReadPieceRuns(program, enemy.Type), erase);
}

void DrawEnemy(Program& program, const EnemyFields& enemy, const PieceRuns& runs, bool erase) {
  for (int n = 0; n < runs.Chain.Pieces; ++n) {
    const SpritePiece piece = runs.Piece(n);
    const FileOffset tile = program.Level.SprTileAddr[piece.Tile];
    const int x = enemy.X + piece.Dx, y = enemy.Y + piece.Dy;
    if (erase)
      EraseSprite(program.SurfEnemScreen, program.SurfEnemBack, program.RomImage, tile, x, y, 1,
                  piece.VFlip(), piece.HFlip());
    else
      DrawSprite(program.SurfEnemScreen, program.RomImage, tile, piece.Palette(), x, y, 1,
                 piece.VFlip(), piece.HFlip());
  }
}

const PieceRuns& PassChains::Of(const Program& program, uint8_t type) {
  if (slot_[type] < 0) {
    runs_.push_back(ReadPieceRuns(program, type));
    slot_[type] = static_cast<int16_t>(runs_.size() - 1);
  }
  return runs_[static_cast<size_t>(slot_[type])];
}

std::string EnemyItemText(uint8_t type, uint8_t y, uint8_t x) {
  return Hex(type) + " @ Y=" + Hex(y) + " X=" + Hex(x);
}

std::optional<int> EnemyUnderPointer(const Program& program, int screen, double x, double y) {
  constexpr double Reach = 8;
  for (int i : EnemiesOnScreen(program, screen)) {
    const double ex = Field(program, XTable, i), ey = Field(program, YTable, i);
    if (x - Reach <= ex && ex <= x + Reach && y - Reach <= ey && ey <= y + Reach) return i;
  }
  return std::nullopt;
}

uint8_t PlacementCoordinate(double v) {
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
  Field(program, YTable, enemy);
  Field(program, XTable, enemy);
  return {program.E(YTable.Entry) + enemy, program.E(XTable.Entry) + enemy};
}

}  // namespace

void PlaceEnemy(Program& program, int enemy, double x, double y) {
  const PositionBytes at = CheckedPositions(program, enemy);
  program.RomImage.Set(at.Y, PlacementCoordinate(y), "the Y position of an enemy");
  program.RomImage.Set(at.X, PlacementCoordinate(x), "the X position of an enemy");
}

void SnapEnemy(Program& program, int enemy) {
  constexpr uint8_t Grid = 0xF8;
  const PositionBytes at = CheckedPositions(program, enemy);
  GameImage& rom = program.RomImage;
  rom.Set(at.Y, rom.At(at.Y, "the Y position of an enemy") & Grid, "the Y position of an enemy");
  rom.Set(at.X, rom.At(at.X, "the X position of an enemy") & Grid, "the X position of an enemy");
}

}  // namespace kstv
