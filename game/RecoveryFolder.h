// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery folder: one recovery file (game/Recovery.h) per editor
// session, so that two editors on one image never write over or remove each
// other's. The names, for an image whose absolute path has the CRC-32 KEY
// (eight hexadecimal digits):
//
//   KEY-PID-SESSION.recovery  a session's unsaved edits, written after every
//                             step, removed when they are saved or discarded
//   KEY-PID-SESSION.lock      "PID\nPATH\n", locked (SessionLock) by the
//                             session's editor, process PID, while it runs
//   KEY.recovery              of an older editor: one file per image (its
//                             lock, KEY.lock, is made by the editor offering it)
//   STEM-kept-N.recovery      a file that could not be applied, kept aside
//
// A recovery file whose lock can be taken is of a session that ended without
// saving: it is offered. One of a running session is never offered, written
// over or removed. One that cannot be applied (unreadable, damaged, of
// another image, of the image as it was before it changed) is never applied
// and never written over: it is moved aside and kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Recovery.h"
#include "game/SessionLock.h"

namespace kstv {

struct Program;

// What a name in the folder says; none for a name of anything else.
struct RecoveryName {
  uint32_t Key = 0;      // the CRC-32 of the image's path
  uint32_t Pid = 0;      // 0: of an older editor, with no session
  uint32_t Session = 0;  // this editor's number for the session
  bool Lock = false;     // the lock, not the recovery file
  bool operator==(const RecoveryName&) const = default;
};
std::optional<RecoveryName> ParseRecoveryName(std::string_view fileName);
// The name's stem: "KEY-PID-SESSION", or "KEY" of an older editor.
std::string RecoveryStem(const RecoveryName& name);
// The key of the image file at image (an absolute path).
uint32_t RecoveryKey(const std::filesystem::path& image);

// What the folder holds for an image, besides this session's own files.
struct RecoveryFound {
  enum class Kind { Usable, Unusable, Live };
  Kind What = Kind::Usable;
  std::filesystem::path File;    // the recovery file
  RecoveryRecord Record;         // Usable: the edits, for this image as it is
  std::string Problem;           // Unusable: why, naming the file
  std::filesystem::path KeptAs;  // Unusable: where it is kept now (empty: left where it was)
  uint32_t Pid = 0;              // Live: the other editor's process
  // Usable: the ended session's lock, held so that no other editor offers it too.
  std::shared_ptr<SessionLock> Claim;
};

class RecoveryFolder {
 public:
  explicit RecoveryFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& Path() const { return folder_; }

  // The recovery file and the lock file of a session.
  std::filesystem::path FileOf(const RecoveryName& name) const;
  // Other running editors' sessions on program's image (Live) and the files
  // of its sessions that ended (Usable, claimed; Unusable, moved aside),
  // oldest first; own is this session's stem, which is passed over. Stale
  // locks of sessions that left no file are removed.
  std::vector<RecoveryFound> Look(const Program& program, const std::string& own) const;
  // Removes a claimed file of an ended session, then its lock (its edits
  // were restored into this session, or discarded). FileError.
  static void Drop(RecoveryFound& found);
  // Moves every file of an older folder into this one (never over a file of
  // the same name), then removes the older folder, and the folder holding
  // it, where they are left empty.
  void Adopt(const std::filesystem::path& older) const;

 private:
  std::filesystem::path folder_;
};

// The unsaved edits of program: the bytes that differ from the image file as
// it lies on disk, with its path, length and CRC-32. None when there are none,
// and for an image made in memory.
std::optional<RecoveryRecord> UnsavedEdits(const Program& program);

}  // namespace kstv
