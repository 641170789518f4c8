// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions the main window asks and the files it asks for, behind one
// small interface: message boxes and file dialogs in the editor, answers
// given in advance in the tests.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kstv {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  enum class Unsaved { Save, Discard, Cancel };
  // image has unsaved edits: save them before leaving them ("closing")?
  virtual Unsaved AskUnsaved(QWidget& parent, const QString& image, const QString& leaving) = 0;
  // The save would write over the opened image, whose contents are kept as
  // backup: true to go on.
  virtual bool AskWriteOver(QWidget& parent, const QString& image, const QString& backup) = 0;
  // The save would write over a file that exists and that this editor did
  // not write, or that changed since it did (text says which): true to go on.
  virtual bool AskReplace(QWidget& parent, const QString& text) = 0;
  // The opened image changed on disk since the editor read or saved it: save
  // the edits elsewhere, read the file again with the edits re-applied onto
  // it, write over it (its present contents kept as backup), or do nothing.
  enum class Changed { SaveAs, Reload, WriteOver, Cancel };
  virtual Changed AskChanged(QWidget& parent, const QString& image, const QString& backup) = 0;
  // Edited bytes the other program changed too (text lists them): keep the
  // edits, keep the disk's bytes, or read nothing again.
  enum class Conflicts { KeepYours, KeepDisk, Cancel };
  virtual Conflicts AskConflicts(QWidget& parent, const QString& text) = 0;
  // Offers to restore the edits text describes; answer(true) restores. The
  // question does not block: answer runs when the user answers.
  virtual void OfferRestore(QWidget& parent, const QString& text,
                            std::function<void(bool restore)> answer) = 0;
  // A notice for the user to read; it does not block.
  virtual void Tell(QWidget& parent, const QString& text) = 0;

  enum class FileKind { ImageToOpen, ImageToSave, Patch, BpsPatch, PatchToApply, Dump };
  // A file to open or to write, starting from suggested; none when cancelled.
  virtual std::optional<std::filesystem::path> AskFile(QWidget& parent, FileKind kind,
                                                       const std::filesystem::path& suggested) = 0;
};

// What the changed-image question says, in its box and in the main window's bar.
QString ChangedText(const QString& image, const QString& backup);

// The editor's: message boxes titled "Kestrova X" and the file dialogs (which
// leave the question of an existing file to AskWriteOver and AskReplace).
// Every button has its underlined letter; the restore offer's are named
// "Restore" and "Discard".
std::unique_ptr<UserDialogs> MessageBoxDialogs();

}  // namespace kstv
