// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/DiskRecord.h"

#include <sys/stat.h>

#include "game/Crc32.h"
#include "game/GameImage.h"

namespace kstv {

DiskRecord RecordOf(const FileStamp& stamp, std::span<const uint8_t> first) {
  return {stamp, Crc32(first)};
}

std::optional<DiskRecord> RecordOnDisk(const std::filesystem::path& file) {
  struct stat st {};
  // Not a regular file: nothing the editor wrote; the write rule names it.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  static constexpr ReadLimit Limit{static_cast<uint64_t>(GameImage::Size), false, "a file"};
  const FileRead read = ReadInputFile(file, Limit);
  return RecordOf(read.Stamp(), read.Bytes);
}

}  // namespace kstv
