// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor last read or wrote of a file it may write over: the file's
// stamp (device, inode, length, time of its last change) and the CRC-32 of
// its first GameImage::Size bytes. A file on disk that no longer matches its
// record was changed by someone else: in place, by a rename over it, by
// another editor.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "game/FileRead.h"

namespace kstv {

struct DiskRecord {
  FileStamp Stamp;
  uint32_t Crc = 0;
  bool operator==(const DiskRecord&) const = default;
};

// The record of a file whose stamp is stamp and whose first bytes are first.
DiskRecord RecordOf(const FileStamp& stamp, std::span<const uint8_t> first);
// The file at path as it lies on disk now (at most GameImage::Size bytes are
// read); none when there is no regular file there. A FileError when it cannot
// be read.
std::optional<DiskRecord> RecordOnDisk(const std::filesystem::path& file);

}  // namespace kstv
