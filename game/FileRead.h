// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the run's input files with bounds. Only a regular file is opened (a
// FIFO or a device could block or never end), it is opened without blocking,
// and no more than a stated number of bytes is read. What was read is
// remembered by identity, so that no write of the run can land on it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/Descriptor.h"

struct stat;

namespace kstv {

// The largest config or events file read: far beyond any real one, small
// enough to hold in memory at once.
constexpr uint64_t MaxTextFileBytes = 16 * 1024 * 1024;

// One file through any spelling, symbolic link or hard link: its device and
// inode.
struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// How much of a file is read, and what a longer file is.
struct ReadLimit {
  uint64_t Bytes;
  bool RefuseLonger;      // a FileError beyond Bytes; else the rest is left unread
  std::string_view What;  // for the message: "a config file"
};

// What a file was when it was read: a later look that sees the same knows
// it unchanged.
struct FileStamp {
  uint64_t Size = 0;
  FileIdentity Identity;
  int64_t ModifiedNs = 0;  // its last change, nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};

struct FileRead {
  std::vector<uint8_t> Bytes;  // at most limit.Bytes
  uint64_t Size = 0;           // the file's length (Bytes.size() when read whole)
  FileIdentity Identity;
  int64_t ModifiedNs = 0;  // as the read's fstat saw it

  FileStamp Stamp() const { return {Size, Identity, ModifiedNs}; }
};

// A file the run read: never a target of its writes.
struct InputFile {
  FileIdentity Identity;
  std::string Role;  // "game image", "config", "palette", "events"
  std::filesystem::path Path;
};

// Reads file within limit. FileError naming the file when it is missing, not a
// regular file, cannot be opened or read (the system's reason), or is longer
// than a refusing limit.
FileRead ReadInputFile(const std::filesystem::path& file, const ReadLimit& limit);

// file opened as ReadInputFile opens it, with the same checks and the same
// refusal of a longer file, nothing read yet: for a file read piece by piece.
struct OpenedInput {
  Descriptor In;
  FileStamp Stamp;
};
OpenedInput OpenInputFile(const std::filesystem::path& file, const ReadLimit& limit);
// The FileError of a file found longer than limit allows, at size bytes.
[[noreturn]] void FailTooLong(const std::filesystem::path& file, uint64_t size,
                              const ReadLimit& limit);

// A file's stamp as stat or fstat gave it.
FileStamp StampOf(const struct stat& st);

// What kind of file a stat mode is, for messages: "a folder", "a FIFO", ...
std::string_view KindOfFile(unsigned mode);

// The system's text for errno value error ("No space left on device").
std::string SystemReason(int error);

}  // namespace kstv
