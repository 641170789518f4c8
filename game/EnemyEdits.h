// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enemy Editor's typed values: the selected enemy's type, X, Y and screen
// given as one or two hexadecimal digits (or stepped by a spinner), checked and
// written into the enemy tables (game/Enemies.h).
//
// A screen may change only within the screens of the enemy's neighbours in
// the table (the enemy before it <= new <= the enemy after it): the listing
// rule shows an enemy only when no enemy before it has a higher screen, so a
// table that keeps its order keeps showing every enemy.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Enemies.h"
#include "game/GameLevel.h"
#include "game/Program.h"

namespace kstv {

// "Type", "X", "Y", "Screen": the word of the field's undo step.
const char* FieldWord(EnemyField field);
// The undo step of a typed value: "Enemy 3 X" (the index in decimal).
std::string FieldStepName(int enemy, EnemyField field);

// One or two hexadecimal digits, either case, blanks around them ignored; no
// value for anything else ("", "zz", "100", "0x3A").
std::optional<uint8_t> ParseHexByte(std::string_view text);
// Why text is refused: `"zz" is not a hexadecimal byte (one or two digits, 00 to FF)`.
std::string NotAByteReason(std::string_view text);

// Why enemy's field may not take value, or nothing: a screen outside its
// neighbours' ("screen 9 is outside 3..5: enemy 3 stays between the screens
// of enemies 2 and 4 beside it in the table, ..."; numbers in hexadecimal as
// the boxes show them). The value it holds is always allowed.
std::optional<std::string> FieldRefusal(const GameLevel& level, int enemy, EnemyField field,
                                        uint8_t value);

// enemy's field := value, its position checked first.
void SetEnemyField(Program& program, int enemy, EnemyField field, uint8_t value);

// The undo step of a nudge by the arrow keys: "Nudge Enemy 3".
std::string NudgeStepName(int enemy);
// enemy's X moved by dx and its Y by dy pixels, each held within 00..FF.
void NudgeEnemy(Program& program, int enemy, int dx, int dy);

// The enemy an index typed into the frame's caption box names (decimal, blanks
// around it ignored), or why it names none: `"70" is no enemy of the level
// (0..63)`.
struct EnemyChoice {
  std::optional<int> Enemy;
  std::string Refusal;
};
EnemyChoice ParseEnemyIndex(const GameLevel& level, std::string_view text);

}  // namespace kstv
