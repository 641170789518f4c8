// "kestrova.dat" in the config language. Every name and every number list ends
// with a line break, since the byte after them is swallowed; numbers are upper
// case hexadecimal (a lower case digit would end the number).
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/demo/DemoBuild.h"
#include "tools/demo/DemoEnemyKinds.h"

namespace kstv::demo {
namespace {

std::string Hex(int64_t value) {
  std::ostringstream text;
  if (value < 0) text << '-';
  text << std::uppercase << std::hex << std::llabs(value);
  return text.str();
}

// A comment; its text cannot hold the closing character.
std::string Comment(const std::string& text) {
  if (text.find('/') != std::string::npos) throw std::logic_error("'/' in comment: " + text);
  return "/ " + text + " /";
}

void Number(std::ostringstream& out, int64_t value, const std::string& note) {
  out << '!' << Hex(value);
  if (!note.empty()) out << ' ' << Comment(note);
  out << '\n';
}

void LevelLabel(std::ostringstream& out, const char* name, const LevelTable& level) {
  out << '{' << name << '\n';
  for (size_t k = 0; k < level.Entries.size(); ++k)
    Number(out, level.Entries[k].Value,
           "entry " + std::to_string(k) + ": " + level.Entries[k].Note);
  out << "}\n\n";
}

void TypeCodes(std::ostringstream& out, const LevelTable& level) {
  out << Comment(
             "How each entry is read: 0 position or number, 1 offset from bank 0, "
             "2 offset from the bank named by entry 26, 3 not used")
      << "\n{types\n";
  for (size_t k = 0; k < level.Entries.size(); ++k)
    Number(out, static_cast<int>(level.Entries[k].Type), "entry " + std::to_string(k));
  out << "}\n\n";
}

void BlockTypes(std::ostringstream& out, const std::vector<std::string>& names) {
  out << Comment("Block type names; the index label lists where each begins") << "\n{block_types\n";
  for (const std::string& name : names) {
    if (name.find('"') != std::string::npos) throw std::logic_error("quote in block type name");
    out << "&\"" << name << "\"\n";
  }
  out << "}\n\n";
}

void EnemyTypes(std::ostringstream& out, const std::vector<int32_t>& cells) {
  out << Comment("Enemy types: bit 7 the table set, bits 0..6 the type header")
      << "\n{enemy_types\n";
  for (size_t t = 0; t < cells.size(); ++t)
    Number(out, cells[t], "type " + Hex(static_cast<int64_t>(t)) + ": " + EnemyKinds().at(t).Name);
  out << "}\n\n";
}

}  // namespace

std::string WriteConfigText(const DemoBuild& build) {
  std::ostringstream out;
  out << Comment(
             "Kestrova X demo configuration. Places are 1-based positions in the game "
             "image unless a type code says otherwise. Numbers are hexadecimal, "
             "entry numbers in comments decimal.")
      << "\n\n";
  LevelLabel(out, "level0", build.Level);
  LevelTable level1 = build.Level;
  level1.Entries[15].Value = build.Level1PaletteSet;
  level1.Entries[15].Note = "palette sets: the level at dusk";
  LevelLabel(out, "level1", level1);
  TypeCodes(out, build.Level);
  BlockTypes(out, build.BlockTypeNames);
  out << Comment("Position of the sprite page pairs of the graphics sets") << "\n{sprite_pages\n";
  Number(out, build.PagePairsPosition, "");
  out << "}\n\n";
  EnemyTypes(out, build.TypeCells);
  out << Comment(
             "Scroll limits of the level in pixels, kept for the game tools; "
             "the editor does not read them")
      << "\n{scroll_limits\n!-10!-20!100!F0\n}\n\n";
  out << "%0=level0\n%1=level1\n%2=level0\n%3=types\n"
         "%7=block_types&index\n%8=block_types&index\n%9=block_types&index\n"
         "%10=sprite_pages\n%11=enemy_types\n";
  return out.str();
}

}  // namespace kstv::demo
