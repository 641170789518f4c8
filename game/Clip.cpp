// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clip.h"

#include <array>
#include <stdexcept>

#include "game/Enemies.h"
#include "game/LevelEdits.h"

namespace kstv {

namespace {

// Copies one record of a level, a block, structure, layout or enemy, and pastes it onto another of
// the same kind. ClipPositions lists the record's bytes in a fixed order; CopyRecord reads and
// PasteRecord writes in that order, and ClipText relies on it to label them. ClipData and
// ParseClipData turn a clip into tagged bytes and back.
constexpr std::array<uint8_t, 4> Magic{'K', 'S', 'T', 'V'};
constexpr int LayoutCells = 8;

struct KindRow {
  ClipKind Kind;
  const char* Word;  // of the text and the step
  // Has to equal the number of positions ClipPositions gives for the kind: 4 tiles and an
  // attribute make 5, 8 x 8 cells make 64.
  size_t Bytes;
  bool Decimal;  // its number as the Enemy Editor shows it
};
constexpr std::array<KindRow, 4> Kinds{{
    {ClipKind::Block, "Block", 5, false},
    {ClipKind::Structure, "Structure", 4, false},
    {ClipKind::Layout, "Layout", 64, false},
    {ClipKind::Enemy, "Enemy", 3, true},
}};

const KindRow* RowOf(uint8_t kind) {
  for (const KindRow& row : Kinds)
    if (static_cast<uint8_t>(row.Kind) == kind) return &row;
  return nullptr;
}
// Dereferences without a test, so a new ClipKind needs its row in Kinds first.
const KindRow& RowOf(ClipKind kind) { return *RowOf(static_cast<uint8_t>(kind)); }

std::string Byte2(uint8_t v) {
  constexpr char Digits[] = "0123456789ABCDEF";
  return {Digits[v >> 4], Digits[v & 15]};
}
std::string Bytes(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t b : bytes) text += (text.empty() ? "" : " ") + Byte2(b);
  return text;
}
std::string NumberText(const ClipPlace& place) {
  return RowOf(place.Kind).Decimal ? std::to_string(place.Number)
                                   : Byte2(static_cast<uint8_t>(place.Number));
}

}  // namespace

std::vector<RomPos> ClipPositions(const GameLevel& level, const ClipPlace& place) {
  std::vector<RomPos> at;
  switch (place.Kind) {
    case ClipKind::Block:
      for (int q = 0; q < 4; ++q) at.push_back(BlockTilePosition(level, place.Number, q));
      // The value is dropped; the read is there to fail with the block's name when the attribute
      // lies outside the image.
      level.Byte(LevelEntry::BlockAttributes, place.Number,
                 [&] { return "the attribute of block " + std::to_string(place.Number); });
      // The attribute goes last, where ClipText expects it as b[4].
      at.push_back(level.Position(LevelEntry::BlockAttributes, place.Number));
      break;
    case ClipKind::Structure:
      for (int q = 0; q < 4; ++q) at.push_back(StructureBlockPosition(level, place.Number, q));
      break;
    case ClipKind::Layout:
      for (int r = 0; r < LayoutCells; ++r)
        for (int c = 0; c < LayoutCells; ++c)
          at.push_back(LayoutCellPosition(level, place.Number, r, c));
      break;
    case ClipKind::Enemy:
      // This order makes b[0], b[1] and b[2] the type, X and Y in ClipText.
      for (const EnemyField field : {EnemyField::Type, EnemyField::X, EnemyField::Y}) {
        FieldValue(level, place.Number, field);  // inside the image, or named by its table
        at.push_back(level.Position(EntryOf(field), place.Number));
      }
      break;
  }
  return at;
}

Clip CopyRecord(const GameLevel& level, const ClipPlace& place) {
  Clip clip{place, {}};
  for (const RomPos pos : ClipPositions(level, place))
    clip.Bytes.push_back(level.Rom().At(pos, "a byte copied"));
  return clip;
}

void PasteRecord(Program& program, const Clip& clip, const ClipPlace& place) {
  // The size test also keeps clip.Bytes[k] in range in the loop below.
  if (clip.From.Kind != place.Kind || clip.Bytes.size() != RowOf(place.Kind).Bytes)
    throw std::invalid_argument("a clip pasted onto a record of another kind");
  // Finds the positions before the first Set, so a failure here leaves the image untouched.
  const std::vector<RomPos> at = ClipPositions(LevelOf(program), place);
  const std::string what =
      "a byte of " + std::string(RowOf(place.Kind).Word) + " " + NumberText(place) + " pasted";
  for (size_t k = 0; k < at.size(); ++k) program.RomImage.Set(at[k], clip.Bytes[k], what);
}

std::string PasteStepName(const ClipPlace& place) {
  return "Paste " + std::string(RowOf(place.Kind).Word) + " " + NumberText(place);
}

std::string ClipText(const Clip& clip) {
  const std::span<const uint8_t> b = clip.Bytes;
  std::string word = RowOf(clip.From.Kind).Word;
  word[0] = static_cast<char>(word[0] - 'A' + 'a');
  const std::string head = word + " " + NumberText(clip.From) + ": ";
  switch (clip.From.Kind) {
    case ClipKind::Block:
      return head + "tiles " + Bytes(b.first(4)) + ", attribute " + Byte2(b[4]);
    case ClipKind::Structure:
      return head + "blocks " + Bytes(b);
    case ClipKind::Layout:
      return head + "structures " + Bytes(b);
    case ClipKind::Enemy:
      return head + "type " + Byte2(b[0]) + ", X " + Byte2(b[1]) + ", Y " + Byte2(b[2]);
  }
  return head;
}

// Writes the four magic bytes, the kind, the number's low 16 bits with the low byte first, then
// the record: number 300 becomes 2C 01, and a block takes 4 + 3 + 5 = 12 bytes.
std::vector<uint8_t> ClipData(const Clip& clip) {
  std::vector<uint8_t> data(Magic.begin(), Magic.end());
  data.push_back(static_cast<uint8_t>(clip.From.Kind));
  data.push_back(static_cast<uint8_t>(clip.From.Number & 0xFF));
  data.push_back(static_cast<uint8_t>((clip.From.Number >> 8) & 0xFF));
  data.insert(data.end(), clip.Bytes.begin(), clip.Bytes.end());
  return data;
}

std::optional<Clip> ParseClipData(std::span<const uint8_t> data) {
  constexpr size_t Head = Magic.size() + 3;  // the kind, the number (2 bytes, low first)
  // The length is tested first so that std::equal never reads past a short input.
  if (data.size() < Head || !std::equal(Magic.begin(), Magic.end(), data.begin()))
    return std::nullopt;
  const KindRow* row = RowOf(data[Magic.size()]);
  // An unknown kind has no row, and the length must match exactly: one byte too few or too many
  // gives no clip.
  if (!row || data.size() != Head + row->Bytes) return std::nullopt;
  const int number = data[Magic.size() + 1] | data[Magic.size() + 2] << 8;
  return Clip{{row->Kind, number}, {data.begin() + Head, data.end()}};
}

}  // namespace kstv
