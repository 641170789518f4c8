#pragma once
// The recovery folder: one recovery file (game/Recovery.h) per image file,
// named after the image's path, written under the write rule after every
// step and removed when the edits are saved or discarded. A recovery file that
// cannot be applied (unreadable, damaged, of another image, of the image as it
// was before it changed) is never applied and never written over: it is moved
// aside, under a name of its own, and kept.
#include <filesystem>
#include <string>

#include "game/Recovery.h"

namespace kstv {

struct Program;

// What the folder holds for an image.
struct RecoveryFound {
  enum class Kind { None, Usable, Unusable };
  Kind What = Kind::None;
  std::filesystem::path File;    // the recovery file
  RecoveryRecord Record;         // Usable: the edits, for this image as it is
  std::string Problem;           // Unusable: why, naming the file
  std::filesystem::path KeptAs;  // Unusable: where it is kept now (empty: left where it was)
};

class RecoveryFolder {
 public:
  explicit RecoveryFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& Path() const { return folder_; }

  // The recovery file of the image file at image (an absolute path).
  std::filesystem::path FileFor(const std::filesystem::path& image) const;
  // Writes program's unsaved edits (the bytes that differ from the image file
  // as it lies on disk), or removes the file when there are none. Nothing for
  // an image made in memory. FileError when the file cannot be written.
  void Keep(const Program& program) const;
  // Removes program's recovery file (the edits were saved or discarded).
  void Remove(const Program& program) const;
  // Looks for program's recovery file; one that cannot be applied is moved aside.
  RecoveryFound Look(const Program& program) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kstv
