#pragma once
// The game image file a program started from, as it lies on disk now: what a
// save copies past the bytes the editor holds, what a backup copies whole, and
// what the recovery file records to know the image again. Of the file only its
// first GameImage::Size bytes are ever read at start-up, however long it is.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "game/FileRead.h"
#include "game/FileWrite.h"
#include "game/GameImage.h"

namespace kstv {

struct ImageFile {
  std::filesystem::path Path;         // absolute, links resolved; empty: made in memory
  uint64_t Length = GameImage::Size;  // the whole file's length in bytes
  uint32_t Crc = 0;                   // CRC-32 of Head
  FileStamp Stamp;                    // the file as it was read
  std::vector<uint8_t> Head;          // its first GameImage::Size bytes
};

// The facts of file as read: first holds its first bytes, stamp the read's look.
ImageFile ImageFileOf(const std::filesystem::path& file, std::span<const uint8_t> first,
                      const FileStamp& stamp);
// Its bytes past GameImage::Size, which every save copies (none for a file
// that holds no more).
FileTail TailOf(const ImageFile& file);
// An image made in memory: no file, no tail.
ImageFile ImageFileInMemory(std::span<const uint8_t> head);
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
