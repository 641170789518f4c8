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
  // Offers to restore the edits text describes; answer(true) restores. The
  // question does not block: answer runs when the user answers.
  virtual void OfferRestore(QWidget& parent, const QString& text,
                            std::function<void(bool restore)> answer) = 0;
  // A notice for the user to read; it does not block.
  virtual void Tell(QWidget& parent, const QString& text) = 0;

  enum class FileKind { ImageToOpen, ImageToSave, Patch, BpsPatch, PatchToApply };
  // A file to open or to write, starting from suggested; none when cancelled.
  virtual std::optional<std::filesystem::path> AskFile(QWidget& parent, FileKind kind,
                                                       const std::filesystem::path& suggested) = 0;
};

// The editor's: message boxes titled "Kestrova X" and the file dialogs. The
// restore offer's buttons are named "Restore" and "Discard".
std::unique_ptr<UserDialogs> MessageBoxDialogs();

}  // namespace kstv
