// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite chains and the enemy tables. For each table set s the chain bank
// holds, from its start: header pointer low and high bytes, frame pointer low
// and high bytes (32 each), then the type headers and the frame records; the
// offset bank of set s2 holds offset pointer low and high bytes, then the
// offset tables. Pointers are addresses in the window the game sees the bank
// at, so that the page bases (32 x bank) bring them back to file offsets.
#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {
namespace {

constexpr int64_t PointerSlots = 32;
constexpr int64_t HeadersFrom = 0x100, FramesFrom = 0x200, OffsetsFrom = 0x100;
constexpr int MaxEnemies = 255;

// Records of one bank, each reached through a pair of pointer tables.
struct PointedRecords {
  std::vector<uint8_t> Low, High, Data;
  // Appends record at bank offset from + Data.size(); returns its number.
  int Add(const std::vector<uint8_t>& record, int64_t window, int64_t from) {
    const int64_t address = window + from + static_cast<int64_t>(Data.size());
    Low.push_back(static_cast<uint8_t>(address & 0xFF));
    High.push_back(static_cast<uint8_t>(address >> 8));
    Data.insert(Data.end(), record.begin(), record.end());
    if (static_cast<int64_t>(Low.size()) > PointerSlots)
      throw std::logic_error("more records than pointer slots");
    return static_cast<int>(Low.size()) - 1;
  }
};

struct Chains {
  PointedRecords Headers[2], Frames[2], Offsets[2];
  std::map<std::string, int> OffsetNumbers[2];              // offset table by its bytes
  std::map<std::string, std::pair<int, int>> FrameNumbers;  // table set, frame number
};

uint8_t PieceTile(const SpriteSheets& sheets, int sheet, const PieceDef& piece) {
  if (sheet == CommonSheet) return sheets.Common.Tile(piece.Picture, piece.Col, piece.Row);
  const uint8_t local =
      sheets.Sets.at(static_cast<size_t>(sheet)).Tile(piece.Picture, piece.Col, piece.Row);
  return static_cast<uint8_t>(128 + local);  // pages c0, c1 are sprite tiles 128..255
}

void AddFrame(Chains& chains, const SpriteSheets& sheets, const FrameDef& frame) {
  std::vector<uint8_t> offsets;
  for (const PieceDef& piece : frame.Pieces) {
    offsets.push_back(static_cast<uint8_t>(piece.Dy));
    offsets.push_back(static_cast<uint8_t>(piece.Dx));
  }
  const int s2 = frame.OffsetSet;
  const std::string key(offsets.begin(), offsets.end());
  auto [it, added] = chains.OffsetNumbers[s2].emplace(key, 0);
  if (added) it->second = chains.Offsets[s2].Add(offsets, OffsetWindow, OffsetsFrom);

  std::vector<uint8_t> record = {static_cast<uint8_t>(s2 << 7 | (frame.Pieces.size() - 1)),
                                 static_cast<uint8_t>(it->second)};
  for (const PieceDef& piece : frame.Pieces) {
    record.push_back(PieceTile(sheets, frame.Sheet, piece));
    record.push_back(piece.Attributes);
  }
  chains.FrameNumbers[frame.Name] = {
      frame.TableSet, chains.Frames[frame.TableSet].Add(record, ChainWindow, FramesFrom)};
}

Chains MakeChains(const SpriteSheets& sheets, std::vector<int32_t>& typeCells) {
  Chains chains;
  for (const FrameDef& frame : EnemyFrames()) AddFrame(chains, sheets, frame);
  for (const KindDef& kind : EnemyKinds()) {
    const auto [set, f] = chains.FrameNumbers.at(kind.Frame);
    if (set != kind.TableSet)
      throw std::logic_error(std::string("frame of another table set: ") + kind.Frame);
    const int h = chains.Headers[kind.TableSet].Add(
        {kind.HitPoints, kind.Speed, static_cast<uint8_t>(f), kind.Score}, ChainWindow,
        HeadersFrom);
    typeCells.push_back(kind.TableSet << 7 | h);
  }
  return chains;
}

// Places bytes at file offset and makes entry k of the level tables their
// position.
void PlaceTable(DemoBuild& build, std::span<LevelTable> levels, int k, int64_t offset,
                const std::vector<uint8_t>& bytes, const std::string& what) {
  build.Image.Place(offset, bytes, what);
  for (LevelTable& table : levels) table.SetTable(k, offset, Addressing::Direct, what);
}

// The chains serve every level: the enemy types are shared.
void PlaceChains(DemoBuild& build, const Chains& chains) {
  for (int s = 0; s < 2; ++s) {
    const int64_t chain = BankOffset(ChainBanks[s]), offsets = BankOffset(OffsetBanks[s]);
    const std::string set = " (set " + std::to_string(s) + ")";
    auto table = [&](int k, int64_t offset, const std::vector<uint8_t>& bytes,
                     const std::string& what) {
      PlaceTable(build, build.Levels, k, offset, bytes, what + set);
    };
    table(40 + s, chain, chains.Headers[s].Low, "type header pointers, low");
    table(42 + s, chain + PointerSlots, chains.Headers[s].High, "type header pointers, high");
    table(28 + s, chain + 2 * PointerSlots, chains.Frames[s].Low, "frame pointers, low");
    table(30 + s, chain + 3 * PointerSlots, chains.Frames[s].High, "frame pointers, high");
    table(32 + s, offsets, chains.Offsets[s].Low, "offset table pointers, low");
    table(34 + s, offsets + PointerSlots, chains.Offsets[s].High, "offset table pointers, high");
    build.Image.Place(chain + HeadersFrom, chains.Headers[s].Data, "type headers" + set);
    build.Image.Place(chain + FramesFrom, chains.Frames[s].Data, "frame records" + set);
    build.Image.Place(offsets + OffsetsFrom, chains.Offsets[s].Data, "offset tables" + set);
    for (LevelTable& level : build.Levels) {
      level.SetNumber(36 + s, 32 * ChainBanks[s], "page base of headers and frames" + set);
      level.SetNumber(38 + s, 32 * OffsetBanks[s], "page base of offset tables" + set);
    }
  }
}

// The placements of the level; on level 0 with the extra enemies of the
// options after those of screen 0.
std::vector<Placement> EnemyList(const LevelDesign& design, const DemoOptions& options, int level) {
  std::vector<Placement> list(design.Enemies.begin(), design.Enemies.end());
  if (level != 0) return list;
  if (!options.LevelEnemies) list.clear();
  const auto room = static_cast<int>(MaxEnemies - list.size());
  const int extra = std::clamp(options.EnemiesOnScreenZero, 0, room);
  const auto firstOther =
      std::find_if(list.begin(), list.end(), [](const Placement& p) { return p.Screen != 0; });
  std::vector<Placement> extras;
  for (int i = 0; i < extra; ++i)
    extras.push_back({0, static_cast<uint8_t>(16 + (24 * i) % 224),
                      static_cast<uint8_t>(48 + (8 * (i / 10)) % 160), CrowdKind});
  list.insert(firstOther, extras.begin(), extras.end());
  return list;
}

// The sprite sheet a screen of the level shows: that of its section's set.
int SheetOfScreen(const LevelDesign& design, int screen) {
  for (const SectionDef& section : design.Sections) {
    if (screen < section.Screens) return design.SetSheets.at(section.Set);
    screen -= section.Screens;
  }
  return NoSheet;
}

// An enemy drawn from the sheet of a graphics set shows its own art only on
// the screens of sections with that set.
bool ShowsItsArt(const LevelDesign& design, const Placement& p) {
  const KindDef& kind = EnemyKinds().at(static_cast<size_t>(p.Kind));
  const auto frame =
      std::find_if(EnemyFrames().begin(), EnemyFrames().end(),
                   [&](const FrameDef& f) { return f.Name == std::string(kind.Frame); });
  return frame->Sheet == CommonSheet || frame->Sheet == SheetOfScreen(design, p.Screen);
}

void PlaceEnemyTables(DemoBuild& build, int level) {
  const LevelDesign& design = *build.Designs[static_cast<size_t>(level)];
  const std::vector<Placement> list = EnemyList(design, build.Options, level);
  if (list.size() > MaxEnemies)
    throw std::logic_error(std::string("no room for the enemies of ") + design.Name);
  std::vector<uint8_t> screens, xs, ys, types;
  for (const Placement& p : list) {
    if (static_cast<size_t>(p.Kind) >= EnemyKinds().size() ||
        (!screens.empty() && p.Screen < screens.back()) || p.Screen >= design.Screens.size() ||
        !ShowsItsArt(design, p))
      throw std::logic_error(std::string("an enemy out of order or out of place in ") +
                             design.Name + ", screen " + std::to_string(p.Screen));
    screens.push_back(p.Screen);
    xs.push_back(p.X);
    ys.push_back(p.Y);
    types.push_back(static_cast<uint8_t>(p.Kind));
  }
  const LevelPlaces& places = Places[level];
  LevelTable& table = build.Levels[static_cast<size_t>(level)];
  const std::string of = " of level " + std::to_string(level);
  build.Image.Place(places.EnemyTableAt(0), screens, "enemy screens" + of);
  build.Image.Place(places.EnemyTableAt(1), xs, "enemy X positions" + of);
  build.Image.Place(places.EnemyTableAt(2), ys, "enemy Y positions" + of);
  build.Image.Place(places.EnemyTableAt(3), types, "enemy types" + of);
  table.SetTable(11, places.EnemyTableAt(0), Addressing::Direct, "enemy screens");
  table.SetTable(12, places.EnemyTableAt(1), Addressing::Direct, "enemy X positions");
  table.SetTable(13, places.EnemyTableAt(2), Addressing::Direct, "enemy Y positions");
  table.SetTable(14, places.EnemyTableAt(3), Addressing::Direct, "enemy types");
  table.SetNumber(19, static_cast<int32_t>(list.size()) - 1, "index of the last enemy");
}

}  // namespace

void PlaceEnemies(DemoBuild& build) {
  const Chains chains = MakeChains(build.Sprites, build.TypeCells);
  PlaceChains(build, chains);
  for (int level = 0; level < LevelCount; ++level) PlaceEnemyTables(build, level);
}

}  // namespace kstv::demo
