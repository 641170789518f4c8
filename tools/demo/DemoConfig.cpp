// SPDX-License-Identifier: GPL-3.0-or-later
// "kestrova.dat" in the config language. Every name and every number list ends
// with a line break, since the byte after them is swallowed; numbers are upper
// case hexadecimal (a lower case digit would end the number).
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {
namespace {

// The sign is written by hand and the magnitude taken with llabs, because std::hex alone would
// print a negative number as its two's complement bits. So -8 becomes "-8" and 44 becomes "2C".
std::string Hex(int64_t value) {
  std::ostringstream text;
  if (value < 0) text << '-';
  text << std::uppercase << std::hex << std::llabs(value);
  return text.str();
}

// A comment; its text cannot hold the closing character.
std::string Comment(const std::string& text) {
  // The slash both opens and closes a comment, so one in a level name or an entry note stops the
  // generation here.
  if (text.find('/') != std::string::npos) throw std::logic_error("'/' in comment: " + text);
  return "/ " + text + " /";
}

// With a note, the byte swallowed after the digits is the space; without one it is the line break.
void Number(std::ostringstream& out, int64_t value, const std::string& note) {
  out << '!' << Hex(value);
  if (!note.empty()) out << ' ' << Comment(note);
  out << '\n';
}

void LevelLabel(std::ostringstream& out, int number, const LevelDesign& design,
                const LevelTable& level) {
  out << Comment("Level " + std::to_string(number) + ": " + design.Name) << "\n{level" << number
      << '\n';
  // Entry numbers stand only in the comments, so a value's place in the list is its number:
  // entries go out in order, with none skipped.
  for (size_t k = 0; k < level.Entries.size(); ++k)
    Number(out, level.Entries[k].Value,
           "entry " + std::to_string(k) + ": " + level.Entries[k].Note);
  out << "}\n\n";
}

// The type codes are shared, so every level's entries are read alike.
void TypeCodes(std::ostringstream& out, const std::array<LevelTable, LevelCount>& levels) {
  out << Comment(
             "How each entry of every level is read: 0 position or number, 1 offset "
             "from bank 0, 2 offset from the bank named by entry 26, 3 not used")
      << "\n{types\n";
  for (size_t k = 0; k < levels[0].Entries.size(); ++k) {
    const Addressing type = levels[0].Entries[k].Type;
    // One list serves all levels, with level 0 as the reference. The others need at least as many
    // entries as level 0.
    for (const LevelTable& level : levels)
      if (level.Entries[k].Type != type)
        throw std::logic_error("levels read entry " + std::to_string(k) + " differently");
    Number(out, static_cast<int>(type), "entry " + std::to_string(k));
  }
  out << "}\n\n";
}

void BlockTypes(std::ostringstream& out, int number, const LevelDesign& design) {
  out << Comment("Block type names of level " + std::to_string(number) +
                 "; the index label lists where each begins")
      << "\n{block_types" << number << '\n';
  for (const std::string_view name : design.TypeNames) {
    // A quote inside the name would end it early.
    if (name.find('"') != std::string::npos) throw std::logic_error("quote in block type name");
    out << "&\"" << name << "\"\n";
  }
  out << "}\n\n";
}

void EnemyTypes(std::ostringstream& out, const std::vector<int32_t>& cells) {
  out << Comment("Enemy types: bit 7 the table set, bits 0..6 the type header")
      << "\n{enemy_types\n";
  // Cell t belongs to kind t, since MakeChains appends one cell per kind in order. Table set 1
  // with header 3 gives 1 << 7 | 3 = 131, written "!83".
  for (size_t t = 0; t < cells.size(); ++t)
    Number(out, cells[t], "type " + Hex(static_cast<int64_t>(t)) + ": " + EnemyKinds().at(t).Name);
  out << "}\n\n";
}

}  // namespace

// Only reads the build, so it has to run after the steps that fill the level tables,
// PagePairsPosition and TypeCells.
std::string WriteConfigText(const DemoBuild& build) {
  std::ostringstream out;
  out << Comment(
             "Kestrova X demo configuration. Places are 1-based positions in the game "
             "image unless a type code says otherwise. Numbers are hexadecimal, "
             "entry numbers in comments decimal.")
      << "\n\n";
  for (int level = 0; level < LevelCount; ++level)
    LevelLabel(out, level, *build.Designs[static_cast<size_t>(level)],
               build.Levels[static_cast<size_t>(level)]);
  TypeCodes(out, build.Levels);
  for (int level = 0; level < LevelCount; ++level)
    BlockTypes(out, level, *build.Designs[static_cast<size_t>(level)]);
  out << Comment("Position of the sprite page pairs of the graphics sets") << "\n{sprite_pages\n";
  // Written unchanged, so it must already be counted the way the config counts positions.
  Number(out, build.PagePairsPosition, "");
  out << "}\n\n";
  EnemyTypes(out, build.TypeCells);
  // Binds table numbers to the labels written above, so the names must match exactly. The three
  // levels are spelled out here, while the loops follow LevelCount; a further level needs its own
  // lines.
  out << "%0=level0\n%1=level1\n%2=level2\n%3=types\n"
         "%7=block_types0&index\n%8=block_types1&index\n%9=block_types2&index\n"
         "%10=sprite_pages\n%11=enemy_types\n";
  return out.str();
}

}  // namespace kstv::demo
