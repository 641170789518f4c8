// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the opened image: "Save", "Save Image As…" and "Export IPS
// Patch…" under the write rule (game/FileWrite.h), the unsaved-edits question,
// and the recovery file that follows every step. Writing over the opened
// image is the one write onto an input file: it is asked first, and the
// file's contents before it are kept as "NAME.bak" (once per session).
#include <QString>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/DiskRecord.h"
#include "game/FileWrite.h"
#include "game/ImageFile.h"
#include "game/RecoveryFolder.h"
#include "game/RecoverySession.h"

class QWidget;

namespace kstv {

struct Program;
class UserDialogs;

namespace platform {
class Guard;
}

class ImageFiles {
 public:
  // dialogs: none, and nothing is asked (closing then leaves the edits);
  // recovery: this editor's session on the opened image
  // (game/RecoverySession.h); none, and no recovery file is kept.
  ImageFiles(Program& program, QWidget& window, const platform::Guard& guard, UserDialogs* dialogs,
             std::unique_ptr<RecoverySession> recovery);
  ~ImageFiles();  // waits for the recovery file's last write

  // "Save": to the file last saved to, else as "Save Image As…". False when
  // the user cancelled. A write that fails raises FileError and changes no file.
  bool Save();
  // "Save Image As…": to a file the user picks, first proposed as
  // "NAME-edited.nes" beside the opened image; ".nes" is added to a name
  // without a suffix, and another file already there is replaced only when
  // the user says so (the opened image: the write-over question).
  bool SaveAs();
  // "Export IPS Patch…": the patch from the image as opened to the edited one.
  void ExportIps();
  // "Export BPS Patch…": the same as a BPS, which names the image it is for.
  void ExportBps();
  // "Apply Patch…": an IPS or BPS the user picks applied to the image as one
  // step ("Apply NAME"); a patch for another image, or a damaged one, is a
  // message. True when it changed the image.
  bool ApplyPatch();

  // Before the edits are left (leaving: "closing", "opening another image"):
  // with unsaved edits, Save / Discard / Cancel. True to go on: saved, or
  // discarded (the recovery file goes).
  bool MayLeave(const QString& leaving);
  // After every change of the history: the recovery file follows the edits,
  // written off the GUI thread.
  void EditsChanged();
  // Whether the opened image on disk is no longer what the editor last read
  // or wrote of it (a FileError when it cannot be read).
  bool OpenedImageChanged() const;
  // Writes the edited image over the opened image as another program left
  // it, that version kept as "NAME.bak". False when cancelled.
  bool WriteOverChangedImage();
  // Whether an answer asked for the opened image to be read again (the main
  // window's to do, once this returns); asking clears it.
  bool TakeReload() { return std::exchange(reloadWanted_, false); }

  // The files saved to, kept across a reload of the same image.
  struct Saves {
    std::optional<std::filesystem::path> LastSaved;
    std::map<std::filesystem::path, DiskRecord> Written;
  };
  Saves SavesMade() const { return {lastSaved_, written_}; }
  void KeepSaves(Saves saves);
  // What was just done ("Saved NAME", "Applied NAME"), for the status bar.
  std::function<void(const QString& done)> OnDone;

  // A write's outcome, from the session's worker (on the GUI thread): a
  // failure is reported once, until a write succeeds.
  void RecoveryOutcome(const std::string& failure);
  // Returns once the recovery file is as the last step left it.
  void WaitForRecovery();
  // The session, for the files of the same image read again.
  std::unique_ptr<RecoverySession> TakeRecovery();
  // This session's recovery file; empty without one.
  std::filesystem::path RecoveryFile() const;
  // Takes this session's lock on the image; tells at once of other running
  // editors on it; offers, one after another, the edits of its sessions that
  // ended without saving, or tells why one cannot be used. restored runs
  // after a restore (the windows redraw).
  void OfferRecovery(std::function<void()> restored);

 private:
  bool WriteImage(const std::filesystem::path& target);
  bool IsOpenedImage(const std::filesystem::path& target) const;
  // The opened image changed on disk: the four-way question.
  bool AskAboutChangedImage();
  // Another file: asked when it exists and this editor did not write it as it is.
  bool MayReplace(const std::filesystem::path& target) const;
  // over: the image file as it lies on disk; again: asked already, and kept
  // as NAME.bak even when a backup was made before (a file gone is not).
  bool WriteOverOpenedImage(const ImageFile& over, bool again, Written& written);
  void TellUnsynced(const Written& written) const;
  QString ImageName() const;
  void OfferNext(std::function<void()> restored);

  Program& program_;
  QWidget& window_;
  const platform::Guard& guard_;
  UserDialogs* dialogs_;
  std::unique_ptr<RecoverySession> recovery_;
  std::deque<RecoveryFound> offers_;  // ended sessions' edits still to offer
  std::optional<std::filesystem::path> lastSaved_;
  std::map<std::filesystem::path, DiskRecord> written_;  // by resolved path: each file saved to
  bool overOpenedAsked_ = false;                         // the question is asked once a session
  bool backupMade_ = false;                              // and NAME.bak made once
  bool reloadWanted_ = false;
  std::string recoveryFailure_;  // the last failure to keep it, reported once
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kstv
