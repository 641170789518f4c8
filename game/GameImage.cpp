// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameImage.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "config/Errors.h"

namespace kstv {

// Creates, copies and edits the image's fixed-size byte buffer. Set checks the position before it
// touches a byte, then passes the old and new values to the history so that the two stay in step.
// A failed check ends in Fail, which throws a PositionError.
GameImage::GameImage() : bytes_(Size, 32) {}

GameImage::GameImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (static_cast<int64_t>(bytes_.size()) != Size)
    throw std::invalid_argument("a game image holds exactly 524304 bytes");
}

GameImage& GameImage::operator=(const GameImage& other) {
  bytes_ = other.bytes_;
  file_ = other.file_;
  history_ = EditHistory();
  return *this;
}

void GameImage::Check(RomPos first, int64_t count, std::string_view what) const {
  if (!Inside(first, count)) Fail(first, count, what);
}

void GameImage::Fail(RomPos first, int64_t count, std::string_view what) const {
  std::string place = "position " + std::to_string(first);
  // A run is shown by its inclusive ends: first 524304 with count 2 reads "position
  // 524304..524305".
  if (count > 1) place += ".." + std::to_string(first + count - 1);
  throw PositionError(place + " is outside the game image \"" + Name() + "\" (1.." +
                      std::to_string(Size) + "): " + std::string(what));
}

std::string GameImage::Name() const { return std::filesystem::path(file_).filename().string(); }

void GameImage::Set(RomPos pos, uint8_t value, std::string_view what) {
  // This must precede the indexing: position 0 would wrap to a huge size_t.
  Check(pos, 1, what);
  uint8_t& byte = bytes_[static_cast<size_t>(pos - 1)];
  const uint8_t old = std::exchange(byte, value);
  history_.Written(OffsetOfPos(pos), old, value);
}

}  // namespace kstv
