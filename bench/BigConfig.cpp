// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/BigConfig.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace kstv::bench {

namespace {

constexpr int NumbersPerRow = 8;
constexpr int RowsPerTable = 40;  // 320 cells
constexpr int TextsPerTable = 16;
constexpr std::array<const char*, 8> Words = {"Empty",  "Solid", "Ladder", "Water",
                                              "Spikes", "Door",  "Ice",    "Conveyor belt"};

// The numbers of a row as a user writes them: hexadecimal, now and then
// negative or a bit pattern; each row ends with a blank and a comment.
std::string NumberRow(int table, int row, int count) {
  std::string text;
  char number[24];
  for (int k = 0; k < count; ++k) {
    const unsigned value = (static_cast<unsigned>(table) * 7919u + row * 131u + k * 17u) % 0x10000;
    if (k % 5 == 4)
      text += value % 2 ? "!#..#.##" : "!-2";
    else {
      std::snprintf(number, sizeof number, "!%X", value);
      text += number;
    }
  }
  return text + "   / row " + std::to_string(row) + " of table " + std::to_string(table) + " /\n";
}

struct Writer {
  std::string Text;
  int Cells = 0;
  int Labels = 0;  // closed, index labels included
  std::vector<std::string> Names;

  void Open(const std::string& name) {
    Text += "/ " + name + ": made for the load benchmark /\n{" + name + "\n";
    Names.push_back(name);
  }
  void Close() {
    Text += "}\n\n";
    ++Labels;
  }
  void Numbers(int table, int count) {
    for (int row = 0; count > 0; ++row) {
      const int n = std::min(count, NumbersPerRow);
      Text += NumberRow(table, row, n);
      Cells += n;
      count -= n;
    }
  }
  // Texts with marks: text cells, end marks and the index table.
  int TextTableCells(int table) const {
    int cells = 0;
    for (int k = 0; k < TextsPerTable; ++k) cells += static_cast<int>(TextOf(table, k).size()) + 2;
    return cells;
  }
  static std::string TextOf(int table, int k) {
    return std::string(Words[static_cast<size_t>(k) % Words.size()]) + " " + std::to_string(table) +
           "." + std::to_string(k);
  }
  void Texts(int table) {
    for (int k = 0; k < TextsPerTable; ++k) Text += "&\"" + TextOf(table, k) + "\"\n";
    Cells += TextTableCells(table);
    Names.push_back(Names.back() + "&index");
    ++Labels;  // the index label
  }
};

}  // namespace

std::string MakeBigConfig(int cells) {
  if (cells < 1 || cells > 32767) throw std::invalid_argument("MakeBigConfig: 1..32767 cells");
  Writer w;
  w.Text = "/ A large config for the load benchmark: number tables and text tables /\n\n";
  for (int table = 0; w.Cells < cells; ++table) {
    const int left = cells - w.Cells;
    if (table % 3 == 2 && w.TextTableCells(table) < left) {
      w.Open("names" + std::to_string(table));
      w.Texts(table);
    } else {
      w.Open("table" + std::to_string(table));
      w.Numbers(table, std::min(left, NumbersPerRow * RowsPerTable));
    }
    w.Close();
  }
  // Bindings of the first 256 labels, as the editor's tables are bound.
  for (size_t id = 0; id < std::min<size_t>(w.Names.size(), 256); ++id)
    w.Text += "%" + std::to_string(id) + "=" + w.Names[id] + "\n";
  if (w.Cells != cells || w.Labels > 255) throw std::logic_error("MakeBigConfig: miscounted");
  return w.Text;
}

}  // namespace kstv::bench
