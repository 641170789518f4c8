// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for every file the program writes (the export's outputs, the
// dump "tarvik.pad", every later save):
//   - "-" is standard output;
//   - a target that is one of the run's input files (the same device and
//     inode, through any spelling, symbolic link or hard link) is refused;
//   - an existing target that is not a regular file (a folder, a FIFO, a
//     device) is refused;
//   - the bytes (and the tail copied from another file, streamed, its holes
//     kept) go to a new temporary file in the target's folder, are synced to
//     the disk and renamed over the target, so that the target is either the
//     old file or the complete new one. A symbolic link as the target is
//     itself replaced by the new file; the file it pointed to stays as it was;
//   - a run of several files replaces every target or none: each old target
//     is kept aside (a hard link, else a rename) until the last one is in
//     place, and put back when one fails;
//   - the folders are synced last: a folder that cannot be is a note, not a
//     failure (the files are in place and count as written).
// A refusal or a failure is a FileError naming the file and the reason (the
// system's own: "No space left on device"); no temporary file is left behind,
// also when SIGTERM, SIGINT or SIGHUP ends the program (game/TemporaryFiles.h).
#include <stdio.h>   // renameat
#include <unistd.h>  // fsync

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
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

// A write that put every file in place. Unsynced, when not empty, says which
// folder could not be synced ("\"d/out\": written; the folder could not be
// synced: Input/output error"): the files are there, and count as written.
struct Written {
  std::string Unsynced;
};

// The calls that put files in place, each as the system's: a test replaces
// one to make it fail (the second rename, a folder's sync) or to see when it
// is made (a temporary file's sync, before its rename).
struct PlacingCalls {
  std::function<int(int fromFolder, const char* from, int toFolder, const char* to)> Rename =
      ::renameat;
  std::function<int(int file)> SyncFile = ::fsync;
  std::function<int(int folder)> SyncFolder = ::fsync;
};

// FileError when the rule refuses target; nothing is written.
void CheckWriteTarget(const std::filesystem::path& target, std::span<const InputFile> inputs);

// Writes every file under the rule: all of them are checked and written to
// temporary files first, then renamed into place in order, standard output
// written last; a refusal or a failure at any point leaves every target as it
// was. Two files naming one target are refused. Before anything is written,
// the stale temporaries of each target's folder are removed.
Written WriteFiles(std::span<const FileToWrite> files, std::span<const InputFile> inputs,
                   const PlacingCalls& calls = {});
// The same for one file.
Written WriteFile(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                  std::span<const InputFile> inputs);

// At start: the stale temporaries (game/TemporaryFiles.h) beside every input.
void RemoveStaleTemporariesBeside(std::span<const InputFile> inputs);

}  // namespace kstv
