// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game image file a program started from, as it lies on disk now: what a
// save copies past the bytes the editor holds, what a backup copies whole, and
// what the recovery file records to know the image again. Of the file only its
// first GameImage::Size bytes are ever read at start-up, however long it is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "game/FileRead.h"
#include "game/FileWrite.h"
#include "game/GameImage.h"

namespace kstv {

struct ImageFile {
  std::filesystem::path Path;         // absolute, links resolved; empty: made in memory
  uint64_t Length = GameImage::Size;  // the whole file's length in bytes
  FileStamp Stamp;                    // the file as it was read
  // Its first GameImage::Size bytes once the editor has written over the
  // file; empty while they are those it read (Program::RomImageAsRead).
  std::vector<uint8_t> Written;
  mutable std::optional<uint32_t> Crc;  // of those bytes, once asked for
};

// file made absolute, its links resolved: how the image's path is kept.
std::filesystem::path Resolved(const std::filesystem::path& file);
// The facts of file as stamp saw it when it was read.
ImageFile ImageFileOf(const std::filesystem::path& file, const FileStamp& stamp);
// The file's first GameImage::Size bytes as they lie on disk (asRead: the
// image as it was read), and their CRC-32 (computed once).
std::span<const uint8_t> BytesOnDisk(const ImageFile& file, const GameImage& asRead);
uint32_t CrcOnDisk(const ImageFile& file, const GameImage& asRead);
// Its bytes past GameImage::Size, which every save copies (none for a file
// that holds no more).
FileTail TailOf(const ImageFile& file);
// Reads file again, after it was written over.
ImageFile RereadImageFile(const std::filesystem::path& file);

// What a save of image to target writes: the bytes in memory, then the
// file's bytes past them, unchanged.
FileToWrite SavedImage(const GameImage& image, const ImageFile& file,
                       const std::filesystem::path& target);
// The whole file as it lies on disk, to target (the backup before it is
// written over).
FileToWrite CopyOfImageFile(const ImageFile& file, const std::filesystem::path& target);
// Where the backup of image goes: "NAME.bak" beside it.
std::filesystem::path BackupPath(const std::filesystem::path& image);

}  // namespace kstv
