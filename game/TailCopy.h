// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying a tail (game/FileWrite.h) from its source file: the source checked
// against its stamp before and after, its data copied and its holes kept
// (SEEK_DATA / SEEK_HOLE), so that the copy of a sparse file takes no more
// room on the disk than the original. A stream gets the holes as zeros.
#include <cstdint>
#include <filesystem>

#include "game/FileWrite.h"

namespace kstv {

// Where the tail goes.
struct TailSink {
  enum class Kind { Check, File, Stream };
  Kind To = Kind::Check;  // Check: the source is only looked at
  int Fd = -1;
  uint64_t At = 0;  // File: the offset of the tail's first byte in it
};

// Copies tail to sink; a FileError names the source when it is not what its
// stamp saw (or changes meanwhile), shown when the sink cannot be written.
void CopyTail(const FileTail& tail, const std::filesystem::path& shown, const TailSink& sink);

}  // namespace kstv
