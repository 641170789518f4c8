// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This editor's session on one image in the recovery folder
// (game/RecoveryFolder.h): its lock, taken when the image is opened and held
// until the session ends, and its recovery file, written by a worker
// (game/RecoveryWriter.h) from a snapshot of the edits taken after each step.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/RecoveryFolder.h"
#include "game/RecoveryWriter.h"
#include "game/SessionLock.h"

namespace kstv {

struct Program;

class RecoverySession {
 public:
  // The session of this process on the image file at image (absolute);
  // outcome as RecoveryWriter's. Nothing is made on disk yet.
  RecoverySession(RecoveryFolder folder, const std::filesystem::path& image,
                  std::function<void(const std::string& failure)> outcome);
  // Waits for the last write; the lock ends and its file goes. A recovery
  // file left (unsaved edits) is then of an ended session, offered at the
  // next start.
  ~RecoverySession();

  const RecoveryFolder& Folder() const { return folder_; }
  // This session's recovery file.
  const std::filesystem::path& File() const { return file_; }
  // Makes the folder and takes this session's lock, once. FileError.
  void Begin();
  // Queues the write of program's unsaved edits, or the file's removal when
  // there are none. FileError when the session cannot begin.
  void Keep(const Program& program);
  // Queues the file's removal (the edits were saved or discarded).
  void Remove();
  // Returns once the file is as the last Keep or Remove left it.
  void Wait();
  // What the folder holds for program's image from other sessions (RecoveryFolder::Look).
  std::vector<RecoveryFound> LookOthers(const Program& program) const;

 private:
  RecoveryFolder folder_;
  std::string imagePath_;
  RecoveryName name_;
  std::filesystem::path file_;
  std::optional<SessionLock> lock_;
  RecoveryWriter writer_;
};

}  // namespace kstv
