// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game image held in memory (RomImage), with its two address conventions:
// tables name places by 1-based position, tile address tables by 0-based file
// offset. Every read and write is checked; nothing leaves the 524,304 bytes.
// Every write is recorded in the image's edit history (game/EditHistory.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/EditHistory.h"

namespace kstv {

// 1-based place in the game image: position p is file offset p - 1.
using RomPos = int64_t;
// 0-based byte offset in the game image file (BgTileAddr, SprTileAddr).
using FileOffset = int64_t;

// The one conversion between the two conventions.
constexpr RomPos PosOfOffset(FileOffset offset) { return offset + 1; }
constexpr FileOffset OffsetOfPos(RomPos pos) { return pos - 1; }

class GameImage {
 public:
  static constexpr int64_t Size = 524304;  // 16-byte header + 512 KiB
  static constexpr const char* FileName = "velbrand.nes";

  // Size blank bytes (32), as before the file is read.
  GameImage();
  // bytes must hold exactly Size bytes (std::invalid_argument otherwise).
  explicit GameImage(std::vector<uint8_t> bytes);
  // A copy holds the bytes and the file's name only: its history starts empty.
  GameImage(const GameImage& other) : bytes_(other.bytes_), file_(other.file_) {}
  GameImage& operator=(const GameImage& other);
  GameImage(GameImage&&) = default;
  GameImage& operator=(GameImage&&) = default;

  // Byte at position pos; a PositionError naming pos and `what` when outside.
  // Inline, as Range: screens are drawn byte by byte through it.
  uint8_t At(RomPos pos, std::string_view what) const {
    if (!Inside(pos, 1)) Fail(pos, 1, what);
    return bytes_[static_cast<size_t>(pos - 1)];
  }
  // Overwrites the byte at position pos in place, recorded in the history.
  void Set(RomPos pos, uint8_t value, std::string_view what);
  // count bytes from position first, checked once for the whole run. Inline:
  // tile drawing reads every pattern through it.
  std::span<const uint8_t> Range(RomPos first, int64_t count, std::string_view what) const {
    if (!Inside(first, count)) Fail(first, count, what);
    return std::span<const uint8_t>(bytes_).subspan(static_cast<size_t>(first - 1),
                                                    static_cast<size_t>(count));
  }

  std::span<const uint8_t> Bytes() const { return bytes_; }

  // The record of every write, its steps and its saved mark.
  EditHistory& History() { return history_; }
  const EditHistory& History() const { return history_; }
  // Puts back the bytes of the history's last step, or applies its next step
  // again; false when there is none.
  bool Undo() { return history_.Undo(bytes_); }
  bool Redo() { return history_.Redo(bytes_); }

  // Whether count bytes from position first lie inside the image.
  static constexpr bool Inside(RomPos first, int64_t count) {
    return first >= 1 && count >= 0 && count <= Size && first - 1 <= Size - count;
  }

  // The file the bytes came from, as messages name it: its path as read
  // (FileName for an image made in memory), and its name alone.
  const std::string& File() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }
  std::string Name() const;

 private:
  void Check(RomPos first, int64_t count, std::string_view what) const;
  [[noreturn]] void Fail(RomPos first, int64_t count, std::string_view what) const;
  std::vector<uint8_t> bytes_;
  std::string file_ = FileName;
  EditHistory history_;
};

}  // namespace kstv
