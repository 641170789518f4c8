// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/EnemyEdits.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "config/Common.h"
#include "config/ShownText.h"

namespace kstv {

namespace {

// The word of each field's undo step, by EnemyField.
constexpr std::array<const char*, 4> FieldWords{"Type", "X", "Y", "Screen"};

// The result is a view into text, so it lives no longer than text does. Only spaces and tabs are
// cut; a newline stays and makes the parsers below refuse the input.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view Blanks = " \t";
  const size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The neighbour of enemy at step (-1 before, +1 after) and its screen, if the
// table has one.
struct Neighbour {
  int Enemy = -1;
  int Screen = 0;
};
// Gives no value past either end of the table, which the callers read as "no bound on that side".
// LastEnemy is itself a valid index, hence the > in the test.
std::optional<Neighbour> NeighbourOf(const GameLevel& level, int enemy, int step) {
  // Widened before adding, so an index at the limit of int cannot overflow.
  const int64_t other = int64_t{enemy} + step;
  if (other < 0 || other > level.Value(LevelEntry::LastEnemy)) return std::nullopt;
  const int i = static_cast<int>(other);
  return Neighbour{i, FieldValue(level, i, EnemyField::Screen)};
}

}  // namespace

// Indexes FieldWords by the enumerator's value, so the words must stay in the order of EnemyField.
const char* FieldWord(EnemyField field) { return FieldWords[static_cast<size_t>(field)]; }

std::string FieldStepName(int enemy, EnemyField field) {
  return "Enemy " + std::to_string(enemy) + " " + FieldWord(field);
}

std::optional<uint8_t> ParseHexByte(std::string_view text) {
  const std::string_view digits = Trimmed(text);
  // Two digits at most keep value within 255, so the cast at the end loses nothing.
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    const std::optional<int16_t> digit = HexDigit(digits.substr(i, 1));
    if (!digit) return std::nullopt;
    // "2F" gives 2, then 16 * 2 + 15 = 47.
    value = 16 * value + *digit;
  }
  return static_cast<uint8_t>(value);
}

std::string NotAByteReason(std::string_view text) {
  return Quoted(text) + " is not a hexadecimal byte (one or two digits, 00 to FF)";
}

std::optional<std::string> FieldRefusal(const GameLevel& level, int enemy, EnemyField field,
                                        uint8_t value) {
  // Type, X and Y are never refused. An unchanged screen passes before the neighbours are looked
  // at, so it is accepted even in a table that is already out of order.
  if (field != EnemyField::Screen || value == FieldValue(level, enemy, field)) return std::nullopt;
  const std::optional<Neighbour> before = NeighbourOf(level, enemy, -1);
  const std::optional<Neighbour> after = NeighbourOf(level, enemy, +1);
  // A missing neighbour leaves its side open: the first enemy may go down to 0, the last up to
  // 255.
  const int first = before ? before->Screen : 0, last = after ? after->Screen : 255;
  if (value >= first && value <= last) return std::nullopt;
  const std::string self = "enemy " + std::to_string(enemy);
  std::string rule;
  // At least one neighbour exists here: with none the range is 0..255, which every byte satisfies.
  // The final else may therefore dereference after.
  if (before && after)
    rule = "between the screens of enemies " + std::to_string(before->Enemy) + " and " +
           std::to_string(after->Enemy) + " beside it";
  else if (before)
    rule = "at or after the screen of enemy " + std::to_string(before->Enemy) + " before it";
  else
    rule = "at or before the screen of enemy " + std::to_string(after->Enemy) + " after it";
  return "screen " + Hex(value) + " is outside " + Hex(first) + ".." + Hex(last) + ": " + self +
         " stays " + rule + " in the table, so that every enemy is still listed";
}

// The order of screens is not checked here; a caller that must keep it asks FieldRefusal first.
void SetEnemyField(Program& program, int enemy, EnemyField field, uint8_t value) {
  const GameLevel level = LevelOf(program);
  FieldValue(level, enemy, field);  // inside the image, or named by its table
  program.RomImage.Set(level.Position(EntryOf(field), enemy), value, FieldText(field, enemy));
}

std::string NudgeStepName(int enemy) { return "Nudge Enemy " + std::to_string(enemy); }

void NudgeEnemy(Program& program, int enemy, int dx, int dy) {
  const GameLevel level = LevelOf(program);
  // Both coordinates are read before either is written; a position outside the image raises here,
  // with nothing changed.
  const EnemyFields e = ReadEnemy(level, enemy);
  const auto moved = [](uint8_t v, int d) {
    // v + d is computed as int, so it can leave the byte range before it is clamped: 254 + 4 = 258
    // becomes 255 instead of wrapping to 2.
    return static_cast<uint8_t>(std::clamp(v + d, 0, 255));
  };
  if (dy != 0) SetEnemyField(program, enemy, EnemyField::Y, moved(e.Y, dy));
  if (dx != 0) SetEnemyField(program, enemy, EnemyField::X, moved(e.X, dx));
}

EnemyChoice ParseEnemyIndex(const GameLevel& level, std::string_view text) {
  const std::string_view digits = Trimmed(text);
  const int64_t last = level.Value(LevelEntry::LastEnemy);
  const std::string range = "(0.." + std::to_string(last) + ")";
  int64_t value = -1;
  const char* end = digits.data() + digits.size();
  const auto [at, failure] = std::from_chars(digits.data(), end, value);
  // from_chars stops at the first character it cannot use, so at != end catches "12a". A number
  // too large for int64_t also ends here, as a failure.
  if (digits.empty() || failure != std::errc{} || at != end)
    return {std::nullopt, Quoted(text) + " is no enemy index: a decimal number " + range};
  // "-1" parses as a number and is refused here, by range.
  if (value < 0 || value > last)
    return {std::nullopt, Quoted(text) + " is no enemy of the level " + range};
  return {static_cast<int>(value), {}};
}

}  // namespace kstv
