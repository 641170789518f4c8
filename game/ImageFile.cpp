// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ImageFile.h"

#include <algorithm>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/Startup.h"

namespace kstv {

namespace fs = std::filesystem;

// Describes the image file on disk and the writes that save or back it up, without doing those
// writes itself. A save is the bytes in memory followed by a range of the disk file starting at
// GameImage::Size; a copy is one range starting at 0. Written, Stamp and Crc belong to one reading
// of the file, so RereadImageFile builds a fresh record instead of updating the old one.
fs::path Resolved(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

ImageFile ImageFileOf(const fs::path& file, const FileStamp& stamp) {
  // Length is never below GameImage::Size: a stamp of 1,000 bytes still gives 524,304, and TailOf
  // then finds no tail.
  return {Resolved(file), std::max<uint64_t>(stamp.Size, GameImage::Size), stamp, {}, {}};
}

std::span<const uint8_t> BytesOnDisk(const ImageFile& file, const GameImage& asRead) {
  if (file.Written.empty()) return asRead.Bytes();
  return file.Written;
}

// The first call stores the result in the mutable Crc of a const file; later calls return it and
// ignore asRead.
uint32_t CrcOnDisk(const ImageFile& file, const GameImage& asRead) {
  // Not at start-up: the recovery file is the only one to ask, after a step.
  if (!file.Crc) file.Crc = Crc32(BytesOnDisk(file, asRead));
  return *file.Crc;
}

FileTail TailOf(const ImageFile& file) {
  constexpr auto Held = static_cast<uint64_t>(GameImage::Size);
  if (file.Path.empty() || file.Length <= Held) return {};
  return {file.Path, Held, file.Length - Held, file.Stamp};
}

ImageFile RereadImageFile(const fs::path& file) {
  FileRead read = ReadInputFile(file, ImageReadLimit);
  // Passing this check also means Written is not empty, which BytesOnDisk would take for "still as
  // read".
  if (read.Bytes.size() < static_cast<size_t>(GameImage::Size))
    throw FileError(file.string(), "is " + std::to_string(read.Bytes.size()) +
                                       " bytes long after it was written; it was cut short");
  ImageFile image = ImageFileOf(file, read.Stamp());
  image.Written = std::move(read.Bytes);
  return image;
}

FileToWrite SavedImage(const GameImage& image, const ImageFile& file, const fs::path& target) {
  return {target, image.Bytes(), TailOf(file)};
}

FileToWrite CopyOfImageFile(const ImageFile& file, const fs::path& target) {
  // From the disk: a file someone else changed since it was read is not what we back up.
  return {target, {}, {file.Path, 0, file.Length, file.Stamp}};
}

fs::path BackupPath(const fs::path& image) {
  fs::path backup = image;
  // Appended to the whole name, so the extension stays: "a.nes" gives "a.nes.bak".
  backup += ".bak";
  return backup;
}

}  // namespace kstv
