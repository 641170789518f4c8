// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file's reader on arbitrary bytes: it refuses with a FileError
// or gives a record that is exactly what it read (written again, the same
// bytes), whose offsets lie ascending within the image; restoring such a
// record is one step that an undo takes back whole. The same bytes as a name
// in the recovery folder: refused, or exactly the name of what it says.
//
// Input: the bytes of a recovery file (game/Recovery.h), or a file name
// (game/RecoveryFolder.h).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "config/Errors.h"
#include "game/GameImage.h"
#include "game/Recovery.h"
#include "game/RecoveryFolder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A name parses only as the name of what it says.
void CheckName(std::string_view text) {
  const std::optional<kstv::RecoveryName> name = kstv::ParseRecoveryName(text);
  if (!name) return;
  Require(kstv::RecoveryStem(*name) + (name->Lock ? ".lock" : ".recovery") == text);
  Require(name->Pid != 0 || name->Session == 0);
  Require(kstv::ParseRecoveryName(kstv::RecoveryFolder("f").FileOf(*name).filename().string()) ==
          name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckName({reinterpret_cast<const char*>(data), size});
  const std::span<const uint8_t> file(data, size);
  kstv::RecoveryRecord record;
  try {
    record = kstv::ParseRecoveryFile(file, "fuzz.recovery");
  } catch (const kstv::FileError&) {
    return 0;
  }
  Require(kstv::RecoveryFileBytes(record) == std::vector<uint8_t>(file.begin(), file.end()));
  Require(!record.ImagePath.empty() && record.ImageLength >= kstv::GameImage::Size);
  for (size_t k = 0; k < record.Bytes.size(); ++k) {
    Require(record.Bytes[k].Offset >= 0 && record.Bytes[k].Offset < kstv::GameImage::Size);
    Require(k == 0 || record.Bytes[k - 1].Offset < record.Bytes[k].Offset);
  }
  kstv::GameImage image;
  const std::vector<uint8_t> blank(image.Bytes().begin(), image.Bytes().end());
  kstv::RestoreEdits(image, record.Bytes);
  for (const kstv::RecoveredByte& b : record.Bytes)
    Require(image.Bytes()[static_cast<size_t>(b.Offset)] == b.Value);
  image.Undo();
  Require(std::equal(blank.begin(), blank.end(), image.Bytes().begin()));
  return 0;
}
