#pragma once
// The one rule for every file the program writes (the export's outputs, the
// dump "tarvik.pad", every later save):
//   - "-" is standard output;
//   - a target that is one of the run's input files (the same device and
//     inode, through any spelling, symbolic link or hard link) is refused;
//   - an existing target that is not a regular file (a folder, a FIFO, a
//     device) is refused;
//   - the bytes (and the tail copied from another file, streamed) go to a new
//     temporary file in the target's folder, are synced
//     to the disk and renamed over the target, so that the target is either
//     the old file or the complete new one. A symbolic link as the target is
//     itself replaced by the new file; the file it pointed to stays as it was.
// A refusal or a failure is a FileError naming the file and the reason (the
// system's own: "No space left on device"); no temporary file is left behind.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "game/FileRead.h"

namespace kstv {

constexpr std::string_view StandardOutputName = "-";

// Bytes of another file written after those in memory: Length bytes of Source
// from Offset, streamed. Source must still be the file Stamp saw (the same
// file, length and time of its last change), or the write fails, naming
// Source, before anything is renamed into place.
struct FileTail {
  std::filesystem::path Source;
  uint64_t Offset = 0;
  uint64_t Length = 0;  // 0: no tail
  FileStamp Stamp{};
};

struct FileToWrite {
  std::filesystem::path Path;  // or StandardOutputName
  std::span<const uint8_t> Bytes;
  FileTail Tail{};
};

// FileError when the rule refuses target; nothing is written.
void CheckWriteTarget(const std::filesystem::path& target, std::span<const InputFile> inputs);

// Writes every file under the rule: all of them are checked and written to
// temporary files first and only then renamed into place, in order, so that a
// refusal or a failure before the renames changes nothing. Two files naming
// one target are refused.
void WriteFiles(std::span<const FileToWrite> files, std::span<const InputFile> inputs);
// The same for one file.
void WriteFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
               std::span<const InputFile> inputs);

}  // namespace kstv
