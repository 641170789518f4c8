// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/RecoverySession.h"

#include <unistd.h>

#include <random>

#include "config/Errors.h"
#include "game/Program.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

// Gives this process a name of its own for an image and keeps that name's lock and recovery file
// in step with the edits. Keep takes the snapshot on the calling thread and hands finished bytes
// to the writer, so the worker never reads the program.
RecoveryName SessionName(const fs::path& image) {
  std::random_device random;
  return {RecoveryKey(image), static_cast<uint32_t>(::getpid()), static_cast<uint32_t>(random()),
          false};
}

}  // namespace

RecoverySession::RecoverySession(RecoveryFolder folder, const fs::path& image,
                                 std::function<void(const std::string&)> outcome)
    : folder_(std::move(folder)),
      imagePath_(image.string()),
      name_(SessionName(image)),
      file_(folder_.FileOf(name_)),
      writer_(std::move(outcome)) {}

RecoverySession::~RecoverySession() {
  // The last write must end before the lock goes, or another editor could claim the file while it
  // is still being written.
  writer_.Wait();
  if (lock_) lock_->RemoveFile();
}

void RecoverySession::Begin() {
  if (lock_) return;
  std::error_code ec;
  fs::create_directories(folder_.Path(), ec);
  if (ec) throw FileError(folder_.Path().string(), "cannot be made: " + ec.message());
  RecoveryName lockName = name_;
  lockName.Lock = true;
  lock_ = SessionLock::Create(folder_.FileOf(lockName),
                              std::to_string(name_.Pid) + "\n" + imagePath_ + "\n");
}

void RecoverySession::Keep(const Program& program) {
  std::optional<RecoveryRecord> edits = UnsavedEdits(program);
  if (!edits) {
    Remove();
    return;
  }
  // The lock comes before the first write, so other editors never see this session's file without
  // its lock held.
  Begin();
  writer_.Put({file_, RecoveryFileBytes(*edits), program.InputFiles});
}

void RecoverySession::Remove() { writer_.Put({file_, std::nullopt, {}}); }

void RecoverySession::Wait() { writer_.Wait(); }

std::vector<RecoveryFound> RecoverySession::LookOthers(const Program& program) const {
  return folder_.Look(program, RecoveryStem(name_));
}

}  // namespace kstv
