// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>
#include <vector>

#include "shell/PathText.h"

namespace kstv {

namespace {

// Puts the editor's questions and notices into Qt message boxes and file dialogs. Questions whose
// answer the caller needs at once run a box on the stack with exec() and turn the clicked button
// into the return value, with Cancel or false for anything unrecognised. The restore offer and the
// notices are heap boxes from OpenBox that return to the caller immediately, so an answer comes
// back through a callback. File questions are driven by a table with one row for each kind of
// file. The boxes share a title, and GiveMnemonics puts the letters on their standard buttons.
constexpr const char* Caption = "Kestrova X";

// One row of the table below. Save chooses between Qt's save dialog, which accepts a new name, and
// its open dialog, which wants an existing file.
struct FileDialog {
  UserDialogs::FileKind Kind;
  const char* Title;
  const char* Filter;
  bool Save;
};
// AskFile searches these rows by Kind, so their order is free. A new FileKind needs a row here and
// a larger array size; without one AskFile answers none, which its caller can't tell from a
// cancelled dialog.
constexpr std::array<FileDialog, 6> FileDialogs{{
    {UserDialogs::FileKind::ImageToOpen, "Open Image", "NES images (*.nes);;All files (*)", false},
    {UserDialogs::FileKind::ImageToSave, "Save Image As", "NES images (*.nes);;All files (*)",
     true},
    {UserDialogs::FileKind::Patch, "Export IPS Patch", "IPS patches (*.ips);;All files (*)", true},
    {UserDialogs::FileKind::BpsPatch, "Export BPS Patch", "BPS patches (*.bps);;All files (*)",
     true},
    {UserDialogs::FileKind::PatchToApply, "Apply Patch", "Patches (*.ips *.bps);;All files (*)",
     false},
    {UserDialogs::FileKind::Dump, "Save Dump", "Dump files (*.pad);;All files (*)", true},
}};

// The standard buttons' texts with their underlined letters.
constexpr std::array<std::pair<QMessageBox::StandardButton, const char*>, 5> ButtonTexts{{
    {QMessageBox::Save, "&Save"},
    {QMessageBox::Discard, "&Discard"},
    {QMessageBox::Cancel, "&Cancel"},
    {QMessageBox::Ok, "&OK"},
    {QMessageBox::Yes, "&Yes"},
}};

// Call it after the standard buttons are added: button() returns null for one the box lacks, and
// that entry is skipped. Buttons added with their own text carry their "&" already and are left
// alone.
void GiveMnemonics(QMessageBox& box) {
  for (const auto& [standard, text] : ButtonTexts)
    if (QAbstractButton* b = box.button(standard)) b->setText(text);
}

// A box of the main window that does not block: it deletes itself once answered.
QMessageBox* OpenBox(QWidget& parent, QMessageBox::Icon icon, const QString& text) {
  // Made without buttons, so the caller adds its own before open().
  auto* box = new QMessageBox(icon, Caption, text, QMessageBox::NoButton, &parent);
  // Qt owns the box from here on: the caller must not delete it or use the pointer after the box
  // has closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Blocks input to the parent window while the box is up, though the calling code runs on.
  box->setWindowModality(Qt::WindowModal);
  return box;
}

// Holds no state: each question builds its own box, so one object serves the whole run.
class MessageBoxes : public UserDialogs {
 public:
  Unsaved AskUnsaved(QWidget& parent, const QString& image, const QString& leaving) override {
    // The two-argument arg() fills both places in one pass. Chained calls would go wrong for an
    // image named "a%2.nes", whose own "%2" the second call would replace.
    QMessageBox box(QMessageBox::Warning, Caption,
                    QString("\"%1\" has unsaved edits. Save them before %2?").arg(image, leaving),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &parent);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the box's close button count as Cancel, so leaving the question unanswered loses
    // no edits.
    box.setEscapeButton(QMessageBox::Cancel);
    GiveMnemonics(box);
    switch (box.exec()) {
      case QMessageBox::Save:
        return Unsaved::Save;
      case QMessageBox::Discard:
        return Unsaved::Discard;
      default:
        // Cancel and any result not listed above end here, the answer that leaves the edits as
        // they are.
        return Unsaved::Cancel;
    }
  }

  bool AskWriteOver(QWidget& parent, const QString& image, const QString& backup) override {
    QMessageBox box(QMessageBox::Question, Caption,
                    QString("\"%1\" is the image that was opened. Write the edited image over it? "
                            "Its present contents are kept as \"%2\".")
                        .arg(image, backup),
                    QMessageBox::Cancel, &parent);
    // A button with its own text rather than a standard one, so the answer is read from
    // clickedButton() and not from exec()'s result.
    QPushButton* over = box.addButton("&Write Over", QMessageBox::AcceptRole);
    over->setObjectName("WriteOver");
    // Enter pressed without reading must not write over the file, hence Cancel as the default.
    box.setDefaultButton(QMessageBox::Cancel);
    GiveMnemonics(box);
    box.exec();
    // Cancel, Escape and closing the box all give false.
    return box.clickedButton() == over;
  }

  // Works as AskWriteOver does, but the caller composes the whole text, since the reason for
  // asking varies.
  bool AskReplace(QWidget& parent, const QString& text) override {
    QMessageBox box(QMessageBox::Warning, Caption, text, QMessageBox::Cancel, &parent);
    QPushButton* replace = box.addButton("&Replace", QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    GiveMnemonics(box);
    box.exec();
    return box.clickedButton() == replace;
  }

  // Four answers with texts of their own, so the buttons come from a table that pairs each with
  // its answer, and the clicked one is looked up in the same pairs.
  Changed AskChanged(QWidget& parent, const QString& image, const QString& backup) override {
    QMessageBox box(QMessageBox::Warning, Caption, ChangedText(image, backup),
                    QMessageBox::NoButton, &parent);
    // Cancel must stay last: the default and escape buttons below are taken from the end of the
    // list.
    const std::array<std::pair<const char*, Changed>, 4> buttons{
        {{"Save &As…", Changed::SaveAs},
         {"&Reload", Changed::Reload},
         {"&Write Over", Changed::WriteOver},
         {"&Cancel", Changed::Cancel}}};
    std::vector<std::pair<QAbstractButton*, Changed>> added;
    for (const auto& [text, answer] : buttons)
      added.emplace_back(box.addButton(text, answer == Changed::Cancel ? QMessageBox::RejectRole
                                                                       : QMessageBox::AcceptRole),
                         answer);
    // addButton() with a text makes a QPushButton, which is what the cast from the stored base
    // pointer relies on.
    box.setDefaultButton(static_cast<QPushButton*>(added.back().first));
    box.setEscapeButton(added.back().first);
    box.exec();
    // Compared by pointer, as these buttons have no standard code to switch on.
    for (const auto& [button, answer] : added)
      if (box.clickedButton() == button) return answer;
    return Changed::Cancel;
  }

  // Unlike the questions about writing over a file, Enter here picks an action: keeping the user's
  // own edits. Escape gives Cancel.
  Conflicts AskConflicts(QWidget& parent, const QString& text) override {
    QMessageBox box(QMessageBox::Warning, Caption, text, QMessageBox::Cancel, &parent);
    QPushButton* yours = box.addButton("Keep &Mine", QMessageBox::AcceptRole);
    QPushButton* disk = box.addButton("Keep the &Disk's", QMessageBox::AcceptRole);
    box.setDefaultButton(yours);
    GiveMnemonics(box);
    box.exec();
    if (box.clickedButton() == yours) return Conflicts::KeepYours;
    if (box.clickedButton() == disk) return Conflicts::KeepDisk;
    return Conflicts::Cancel;
  }

  void OfferRestore(QWidget& parent, const QString& text,
                    std::function<void(bool restore)> answer) override {
    // The box outlives this call, so nothing below may refer to locals or parameters by reference.
    QMessageBox* box = OpenBox(parent, QMessageBox::Question, text);
    QPushButton* restore = box->addButton("&Restore", QMessageBox::AcceptRole);
    restore->setObjectName("Restore");
    box->addButton("&Discard", QMessageBox::DestructiveRole)->setObjectName("Discard");
    // Restoring is one step that Undo takes back; closing the box keeps the edits.
    box->setDefaultButton(restore);
    box->setEscapeButton(restore);
    // answer is captured by value because it runs after this method has returned. With the box as
    // context the connection ends when the box is deleted.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [answer, restore](QAbstractButton* b) { answer(b == restore); });
    box->open();
  }

  void Tell(QWidget& parent, const QString& text) override {
    QMessageBox* box = OpenBox(parent, QMessageBox::Information, text);
    box->addButton(QMessageBox::Ok);
    GiveMnemonics(*box);
    box->open();
  }

  // A save dialog asks about an existing file itself, as Qt does by default; ImageToSave is the
  // kind that turns this off.
  std::optional<std::filesystem::path> AskFile(QWidget& parent, FileKind kind,
                                               const std::filesystem::path& suggested) override {
    for (const FileDialog& d : FileDialogs) {
      if (d.Kind != kind) continue;
      const QString start = PathText(suggested);
      // A saved image's existing target is asked about by the save itself,
      // which knows whether this editor wrote it.
      const QFileDialog::Options options = kind == FileKind::ImageToSave
                                               ? QFileDialog::DontConfirmOverwrite
                                               : QFileDialog::Options();
      const QString file =
          d.Save ? QFileDialog::getSaveFileName(&parent, d.Title, start, d.Filter, nullptr, options)
                 : QFileDialog::getOpenFileName(&parent, d.Title, start, d.Filter);
      // Qt returns an empty name when the user cancels.
      if (file.isEmpty()) return std::nullopt;
      return PathOf(file);
    }
    return std::nullopt;
  }
};

}  // namespace

// Shared with the main window's bar, so both show the same words. Both names are filled in one
// pass, as in AskUnsaved.
QString ChangedText(const QString& image, const QString& backup) {
  return QString(
             "\"%1\" has changed on disk since this editor read or saved it: another program "
             "wrote it. Save the edits as another file, reload it and re-apply the edits onto "
             "it, or write over it (its present contents are kept as \"%2\")?")
      .arg(image, backup);
}

std::unique_ptr<UserDialogs> MessageBoxDialogs() { return std::make_unique<MessageBoxes>(); }

}  // namespace kstv
