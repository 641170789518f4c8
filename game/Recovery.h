// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery file: the unsaved edits of one image, written after every
// step so that a crash loses none, and read back when the same image is
// opened again. All numbers are little-endian:
//
//   "KSTV-RECOVERY-1\n"   16 bytes
//   u32 P, then P bytes   the image file's absolute path (at most 4096 bytes)
//   u64                   the image file's length, at least GameImage::Size
//   u32                   the CRC-32 of the image file's first GameImage::Size
//                         bytes (all the editor holds and edits of it)
//   u32 N                 the changed bytes (at most GameImage::Size), then
//   N x (u32, u8)         each one's 0-based file offset, ascending, below
//                         GameImage::Size, and its edited value
//   u32                   CRC-32 of every byte before it
//
// Only that form is read: anything else (empty, cut short, damaged, longer,
// offsets out of order or outside the image) is a FileError naming the file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/GameImage.h"

namespace kstv {

// One edited byte: a 0-based file offset and its value.
struct RecoveredByte {
  FileOffset Offset = 0;
  uint8_t Value = 0;
  bool operator==(const RecoveredByte&) const = default;
};

struct RecoveryRecord {
  std::string ImagePath;  // the image file's absolute path
  uint64_t ImageLength = 0;
  uint32_t ImageCrc = 0;             // of its first GameImage::Size bytes
  std::vector<RecoveredByte> Bytes;  // ascending offsets, each below GameImage::Size
  bool operator==(const RecoveryRecord&) const = default;
};

// The most bytes a recovery file can hold.
uint64_t MaxRecoveryFileBytes();

// The file's bytes for record.
std::vector<uint8_t> RecoveryFileBytes(const RecoveryRecord& record);
// The record file holds; a FileError naming fileName and what is wrong.
RecoveryRecord ParseRecoveryFile(std::span<const uint8_t> file, const std::string& fileName);

// The bytes of edited that differ from base (both the image's size).
std::vector<RecoveredByte> ChangedBytes(std::span<const uint8_t> base,
                                        std::span<const uint8_t> edited);
// Writes the recovered bytes into image as one undo step, "Restore Edits".
void RestoreEdits(GameImage& image, const std::vector<RecoveredByte>& bytes);

}  // namespace kstv
