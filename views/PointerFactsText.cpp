// SPDX-License-Identifier: GPL-3.0-or-later
// The Inspector's text, from the facts, one line each.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "config/ShownText.h"
#include "game/Blocks.h"
#include "game/DescribedRead.h"
#include "game/ScreenUpdate.h"
#include "views/PointerFacts.h"

namespace kstv {

namespace {

// Builds the Inspector's text from a filled PointerFacts. PointerFactsText runs a fixed set of
// line makers over the same facts, and they append to one shared vector, so the order of the calls
// is the order on screen. Each maker tests the optional parts it knows and adds nothing for an
// absent one, so no maker depends on what another found. The small helpers return text pieces that
// already carry their leading blank, which lets callers join them without a separator.
std::string Off(FileOffset offset) {
  char text[24];
  // The cast matches %llX whatever integer type FileOffset is. The longest result is 0x, 16 digits
  // and the ending zero, 19 characters, which fits the 24.
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
  return text;
}

// A negative quarter means there is none to name; the empty result lets callers append it
// untested.
std::string Quarter(int quarter) {
  return quarter < 0 ? "" : " (quarter " + std::to_string(quarter) + ")";
}

using Lines = std::vector<std::string>;

// The four values, each after a blank, as text(value) gives them.
template <class T, class Text>
std::string Four(const std::array<T, 4>& values, const Text& text) {
  std::string out;
  // With Off, the values 16, 17, 18 and 19 give " 0x10 0x11 0x12 0x13", so the caller's label must
  // not end in a blank.
  for (const T& v : values) {
    out += ' ';
    out += text(v);
  }
  return out;
}
std::string HexText(uint8_t v) { return Hex(v); }

void ScreenLines(const PointerFacts& in, Lines& out) {
  if (const auto& s = in.Screen)
    out.push_back("Screen " + Hex(static_cast<uint32_t>(s->Screen)) + ": screen table byte at " +
                  Off(s->LayoutByte));
}

// Shared by LayoutLines and ColourLines, which puts its own indent in front; the text therefore
// starts without one.
std::string SectionText(const SectionFacts& s) {
  std::string text = "Section " + Hex(static_cast<uint32_t>(s.Section));
  // A section number at or above SectionCount gets neither a screen count nor a section byte, but
  // its graphics set is still printed.
  text += s.Section < SectionCount
              ? " (" + std::to_string(s.Screens) + " screens): byte at " + Off(s.SectionByte)
              : " (past the last section)";
  return text + "; graphics set " + Hex(s.GraphicsSet) + ", byte at " + Off(s.GraphicsByte);
}

void LayoutLines(const PointerFacts& in, Lines& out) {
  if (const auto& s = in.Section) out.push_back(SectionText(*s));
  if (const auto& l = in.Layout)
    out.push_back("Layout " + Hex(l->Layout) + ": 64 bytes at " + Off(l->Bytes));
  // The four block numbers lie in a row, so the range ends three bytes on: a start of 0x100 shows
  // "0x100 to 0x103".
  if (const auto& b = in.Browsed)
    out.push_back("Structure " + Hex(b->Structure) + " (browser page " + std::to_string(b->Page) +
                  "): blocks" + Four(b->Blocks, HexText) + " at " + Off(b->BlockBytes) + " to " +
                  Off(b->BlockBytes + 3));
  if (const auto& s = in.Structure)
    out.push_back("Structure " + Hex(s->Structure) + " (row " + std::to_string(s->Row) +
                  ", column " + std::to_string(s->Column) + "): layout byte at " + Off(s->NamedAt) +
                  "; blocks at " + Off(s->Blocks));
}

// Prints a block in one of two forms, then the attribute line that both share.
void BlockLines(const PointerFacts& in, Lines& out) {
  const auto& b = in.Block;
  if (!b) return;
  // Here the block only explains a tile's palette, so its quarter, structure byte and tiles are
  // left out.
  if (in.BlockGivesPalette) {
    out.push_back("Palette " + Hex(PaletteOf(b->Attribute)) + ", from block " + Hex(b->Block) +
                  ": the first block in a structure that uses the tile");
  } else {
    std::string head = "Block " + Hex(b->Block) + Quarter(b->Quarter);
    // A block that was not reached through a structure byte has no NamedAt, and the heading then
    // ends after the quarter.
    if (b->NamedAt) head += ": structure byte at " + Off(*b->NamedAt);
    out.push_back(head);
    out.push_back("  tiles" + Four(b->Tiles, HexText) + ", bytes at" + Four(b->TileBytes, Off));
  }
  // The one attribute byte is shown whole and then as the two parts that PaletteOf and TypeOf take
  // from it.
  std::string attribute = "  attribute " + Hex(b->Attribute) + ": palette " +
                          Hex(PaletteOf(b->Attribute)) + ", type " + Hex(TypeOf(b->Attribute));
  if (!b->TypeName.empty()) attribute += " " + b->TypeName;
  out.push_back(attribute + ", byte at " + Off(b->AttributeByte));
}

// Tile and SpriteTile are tested apart, so either, both or neither can give a line.
void TileLines(const PointerFacts& in, Lines& out) {
  if (const auto& t = in.Tile)
    out.push_back("Tile " + Hex(t->Tile) + Quarter(t->Quarter) + ": pattern at " + Off(t->Pattern) +
                  " (16 bytes)");
  if (const auto& t = in.SpriteTile)
    out.push_back("Sprite tile " + Hex(t->Tile) + ": pattern at " + Off(t->Pattern) +
                  " (16 bytes)");
}

void EnemyLines(const PointerFacts& in, Lines& out) {
  const auto& e = in.Enemy;
  if (!e) return;
  const EnemyFields& f = e->Fields;
  out.push_back("Enemy " + std::to_string(e->Index) + " (under the pointer): type " + Hex(f.Type) +
                ", X " + Hex(f.X) + ", Y " + Hex(f.Y) + ", screen " + Hex(f.Screen));
  out.push_back("  bytes: type at " + Off(e->TypeByte) + ", X at " + Off(e->XByte) + ", Y at " +
                Off(e->YByte) + ", screen at " + Off(e->ScreenByte));
  // The chain's three lines each show a value in hex and, through OffsetOfPos, where it lies in
  // the file.
  const SpriteChain& c = e->Chain;
  out.push_back("  type header " + Hex(static_cast<uint32_t>(c.Header)) + " of set " +
                std::to_string(c.Set) + " at " + Off(OffsetOfPos(c.H)));
  out.push_back("  frame record " + Hex(static_cast<uint32_t>(c.Frame)) + " at " +
                Off(OffsetOfPos(c.F)) + " (" + std::to_string(c.Pieces) + " pieces)");
  out.push_back("  offset table " + Hex(static_cast<uint32_t>(c.OffsetTable)) + " of set " +
                std::to_string(c.OffsetSet) + " at " + Off(OffsetOfPos(c.P)));
}

void ColourLines(const PointerFacts& in, Lines& out) {
  if (const auto& p = in.Palette) {
    out.push_back("Palette " + std::to_string(p->Row) + " of the palette set at " + Off(p->Set) +
                  " (20 bytes)");
    out.push_back("  colours" + Four(p->Colours, HexText) + ", bytes at" + Four(p->Bytes, Off));
    out.push_back("  (colour 0 of every palette is the set's first byte)");
    // A negative Column means the whole row is meant and no single colour; the test also keeps it
    // from being used as an index. A Column that passes must be below 4.
    if (p->Column >= 0)
      out.push_back("Colour " + std::to_string(p->Column) + ": NES colour " +
                    Hex(p->Colours[p->Column]) + ", byte at " + Off(p->Bytes[p->Column]));
  }
  if (const auto& c = in.SpriteColour) {
    std::string text = "Sprite palette " + std::to_string(c->Palette) + ", colour " +
                       std::to_string(c->Colour) + ": ";
    // Byte is read without a test of its own, so whoever fills the facts must set it whenever Nes
    // is set.
    text += c->Nes ? "NES colour " + Hex(*c->Nes) + ", byte at " + Off(*c->Byte)
                   : "purple, where a sprite tile's pixel is 0 (no byte of the image)";
    out.push_back(text);
    out.push_back("  " + SectionText(c->Section));
  }
  if (const auto& n = in.NesColour) {
    // Six digits and the ending zero need 7 characters; the mask below keeps a value with higher
    // bits from printing more than six.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(n->Rgb & 0xFFFFFF));
    // Each colour takes three bytes in the file, so colour 16 shows bytes 0x30 to 0x32.
    out.push_back("NES colour " + Hex(static_cast<uint32_t>(n->Number)) + ": RGB #" + rgb +
                  ", bytes " + Off(3 * n->Number) + " to " + Off(3 * n->Number + 2) + " of " +
                  Quoted(n->File));
  }
}

}  // namespace

std::string PointerFactsText(const PointerFacts& in) {
  Lines lines{in.Place};
  if (!in.Nothing.empty()) lines.push_back("Nothing here: " + in.Nothing);
  // A Tile Table tile comes first; the block only lends it its palette.
  const auto first = in.BlockGivesPalette ? &TileLines : &BlockLines;
  // The opposite choice to first, so the tile and block makers each run exactly once in either
  // order.
  const auto second = in.BlockGivesPalette ? &BlockLines : &TileLines;
  // The list compiles only while all makers have the same signature; a new one must take the facts
  // and the lines too.
  for (auto add : {&ScreenLines, &LayoutLines, first, second, &EnemyLines, &ColourLines})
    add(in, lines);
  lines.insert(lines.end(), in.UsedBy.begin(), in.UsedBy.end());
  // A failure comes after the facts, so what was found before it is still shown.
  if (!in.Failure.empty()) lines.push_back("Cannot read further: " + in.Failure);
  lines.push_back("");
  lines.push_back("Numbers are hexadecimal, an enemy's index decimal; offsets are 0-based file");
  lines.push_back("offsets into the game image.");
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace kstv
