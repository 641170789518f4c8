// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ImageFiles.h"

#include <sys/stat.h>

#include <QStringList>
#include <QWidget>
#include <vector>

#include "config/Errors.h"
#include "game/BpsPatch.h"
#include "game/ChangeList.h"
#include "game/FileWrite.h"
#include "game/IpsPatch.h"
#include "game/PatchApply.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "platform/Guard.h"
#include "shell/PathText.h"
#include "shell/UserDialogs.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

// Points into program.InputFiles, so a caller can update the entry in place; null without such an
// input.
InputFile* GameImageInput(Program& program) {
  for (InputFile& input : program.InputFiles)
    if (input.Role == GameImageRole) return &input;
  return nullptr;
}

// The program's inputs but the game image: the files a write over it must still spare.
std::vector<InputFile> InputsButTheImage(const Program& program) {
  std::vector<InputFile> inputs;
  for (const InputFile& input : program.InputFiles)
    if (input.Role != GameImageRole) inputs.push_back(input);
  return inputs;
}

// Where the file dialogs start: the opened image (or its default name).
fs::path OpenedImage(const Program& program) {
  return program.Image.Path.empty() ? program.Folder / GameImage::FileName : program.Image.Path;
}

QString Quoted(const fs::path& file) { return "\"" + PathText(file) + "\""; }

// What Save As proposes first: "NAME-edited.nes" beside the image.
fs::path EditedName(const fs::path& image) {
  return image.parent_path() / (image.stem().string() + "-edited.nes");
}

// The name the user typed, with ".nes" when it has no suffix (a folder's
// name is left for the write to refuse).
fs::path WithSuffix(fs::path target) {
  std::error_code ec;
  if (!target.has_extension() && !fs::is_directory(target, ec)) target += ".nes";
  return target;
}

}  // namespace

ImageFiles::ImageFiles(Program& program, QWidget& window, const platform::Guard& guard,
                       UserDialogs* dialogs, std::unique_ptr<RecoverySession> recovery)
    : program_(program),
      window_(window),
      guard_(guard),
      dialogs_(dialogs),
      recovery_(std::move(recovery)) {}

// A restore offer may be answered after this object is gone; its callback holds a weak pointer to
// this flag and checks it before using members.
ImageFiles::~ImageFiles() { *alive_ = false; }

QString ImageFiles::ImageName() const {
  return PathText(program_.Image.Path.empty() ? fs::path(GameImage::FileName)
                                              : program_.Image.Path.filename());
}

bool ImageFiles::Save() {
  // With no earlier save the user picks the target; Save does not fall back to the opened image.
  if (!lastSaved_) return SaveAs();
  return WriteImage(*lastSaved_);
}

bool ImageFiles::SaveAs() {
  if (!dialogs_) return false;
  const fs::path suggested = lastSaved_ ? *lastSaved_ : EditedName(OpenedImage(program_));
  const std::optional<fs::path> chosen =
      dialogs_->AskFile(window_, UserDialogs::FileKind::ImageToSave, suggested);
  if (!chosen) return false;
  // An existing target is asked about by the write (the dialog asks nothing).
  return WriteImage(WithSuffix(*chosen));
}

void ImageFiles::ExportIps() {
  if (!dialogs_) return;
  const std::optional<fs::path> target = dialogs_->AskFile(
      window_, UserDialogs::FileKind::Patch, OpenedImage(program_).replace_extension(".ips"));
  if (!target) return;
  const std::vector<uint8_t> patch =
      IpsPatch(program_.RomImageAsRead.Bytes(), program_.RomImage.Bytes());
  TellUnsynced(WriteFile(*target, patch, program_.InputFiles));
  if (OnDone) OnDone("Exported " + PathText(target->filename()));
}

void ImageFiles::TellUnsynced(const Written& written) const {
  // The files are in place and count as written; the user hears it is not yet durable.
  if (!written.Unsynced.empty() && dialogs_)
    dialogs_->Tell(window_, QString::fromStdString(written.Unsynced));
}

void ImageFiles::ExportBps() {
  if (!dialogs_) return;
  const std::optional<fs::path> target = dialogs_->AskFile(
      window_, UserDialogs::FileKind::BpsPatch, OpenedImage(program_).replace_extension(".bps"));
  if (!target) return;
  program_.RomImage.History().Settle();
  const std::string changes =
      ChangesText(ListChanges(LevelOf(program_), program_.RomImage.History(),
                              program_.RomImageAsRead.Bytes(), program_.RomImage.Bytes()));
  TellUnsynced(WriteFile(
      *target, BpsPatch(program_.RomImageAsRead.Bytes(), program_.RomImage.Bytes(), changes),
      program_.InputFiles));
  if (OnDone) OnDone("Exported " + PathText(target->filename()));
}

bool ImageFiles::ApplyPatch() {
  if (!dialogs_) return false;
  const std::optional<fs::path> file = dialogs_->AskFile(
      window_, UserDialogs::FileKind::PatchToApply, OpenedImage(program_).parent_path());
  if (!file) return false;
  program_.RomImage.History().Settle();
  const FileRead read = ReadInputFile(*file, {MaxPatchBytes, true, "a patch"});
  try {
    const bool changed = kstv::ApplyPatch(program_.RomImage, program_.RomImageAsRead.Bytes(),
                                          read.Bytes, file->filename().string()) > 0;
    if (OnDone) OnDone((changed ? "Applied " : "Changed nothing: ") + PathText(file->filename()));
    return changed;
  } catch (const PatchError& e) {
    throw PatchError(Quoted(*file).toStdString() + ": " + e.what());
  }
}

bool ImageFiles::IsOpenedImage(const fs::path& target) const {
  // By its path, whatever file another program has put there since; and by
  // the file itself, through any other name.
  if (!program_.Image.Path.empty() && Resolved(target) == program_.Image.Path) return true;
  const InputFile* image = GameImageInput(program_);
  struct stat st {};
  return image && ::stat(target.c_str(), &st) == 0 &&
         image->Identity ==
             FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool ImageFiles::OpenedImageChanged() const {
  const ImageFile& image = program_.Image;
  if (image.Path.empty()) return false;
  const std::optional<DiskRecord> now = RecordOnDisk(image.Path);
  if (!now || now->Stamp != image.Stamp) return true;
  // The same stamp: changed in place with its time put back, or not at all.
  return now->Crc != CrcOnDisk(image, program_.RomImageAsRead);
}

bool ImageFiles::MayReplace(const fs::path& target) const {
  const std::optional<DiskRecord> now = RecordOnDisk(target);
  if (!now) return true;  // nothing there, or what the write rule refuses
  const auto known = written_.find(Resolved(target));
  if (known != written_.end() && known->second == *now) return true;
  if (!dialogs_) return false;
  const QString text =
      known == written_.end()
          ? QString("%1 already exists. Replace it with the edited image?").arg(Quoted(target))
          : QString(
                "%1 has changed on disk since this editor saved it: another program wrote "
                "it. Replace it with the edited image?")
                .arg(Quoted(target));
  return dialogs_->AskReplace(window_, text);
}

void ImageFiles::KeepSaves(Saves saves) {
  lastSaved_ = std::move(saves.LastSaved);
  written_ = std::move(saves.Written);
}

bool ImageFiles::WriteImage(const fs::path& target) {
  program_.RomImage.History().Settle();  // a drag still held is part of what is saved
  Written written;
  if (IsOpenedImage(target)) {
    std::error_code ec;
    // Gone from the disk: nothing there to lose or to ask about.
    if (!fs::exists(program_.Image.Path, ec)) return WriteOverChangedImage();
    if (OpenedImageChanged()) return AskAboutChangedImage();
    if (!WriteOverOpenedImage(program_.Image, false, written)) return false;
  } else {
    CheckWriteTarget(target, program_.InputFiles);  // a refusal asks nothing
    if (!MayReplace(target)) return false;
    const FileToWrite file = SavedImage(program_.RomImage, program_.Image, target);
    written = WriteFiles(std::span(&file, 1), program_.InputFiles);
    // What was written, as the next save over it expects to find it.
    if (const std::optional<DiskRecord> record = RecordOnDisk(target))
      written_[Resolved(target)] = *record;
  }
  lastSaved_ = target;
  program_.RomImage.History().MarkSaved();
  WaitForRecovery();  // the file of the edits now saved is gone
  if (OnDone) OnDone("Saved " + PathText(target.filename()));
  TellUnsynced(written);
  return true;
}

bool ImageFiles::AskAboutChangedImage() {
  if (!dialogs_) return false;
  const fs::path& image = program_.Image.Path;
  switch (dialogs_->AskChanged(window_, PathText(image), PathText(BackupPath(image)))) {
    case UserDialogs::Changed::SaveAs:
      return SaveAs();
    case UserDialogs::Changed::Reload:
      reloadWanted_ = true;
      return false;
    case UserDialogs::Changed::WriteOver:
      return WriteOverChangedImage();
    case UserDialogs::Changed::Cancel:
      break;
  }
  return false;
}

bool ImageFiles::WriteOverChangedImage() {
  program_.RomImage.History().Settle();
  const fs::path image = program_.Image.Path;
  if (image.empty()) return false;
  // The other program's version: backed up whole, its tail kept past the edits.
  const std::optional<DiskRecord> now = RecordOnDisk(image);
  const ImageFile over = now ? ImageFileOf(image, now->Stamp) : program_.Image;
  Written written;
  if (!WriteOverOpenedImage(over, true, written)) return false;
  lastSaved_ = image;
  program_.RomImage.History().MarkSaved();
  TellUnsynced(written);
  return true;
}

bool ImageFiles::WriteOverOpenedImage(const ImageFile& over, bool again, Written& written) {
  const fs::path image = program_.Image.Path;  // the file itself, not a link to it
  const fs::path backup = BackupPath(image);
  if (!overOpenedAsked_ && !again) {
    if (!dialogs_ || !dialogs_->AskWriteOver(window_, PathText(image), PathText(backup)))
      return false;
  }
  overOpenedAsked_ = true;
  std::vector<FileToWrite> files;
  std::error_code ec;
  if ((!backupMade_ || again) && fs::exists(over.Path, ec))
    files.push_back(CopyOfImageFile(over, backup));
  files.push_back(SavedImage(program_.RomImage, over, image));
  // The backup and the image: both replaced, or neither.
  written = WriteFiles(files, InputsButTheImage(program_));
  backupMade_ = true;
  // What lies there now is the image file: saves, the write rule and the
  // recovery file go by it.
  program_.Image = RereadImageFile(image);
  if (InputFile* input = GameImageInput(program_)) input->Identity = program_.Image.Stamp.Identity;
  return true;
}

bool ImageFiles::MayLeave(const QString& leaving) {
  EditHistory& history = program_.RomImage.History();
  history.Settle();
  if (!dialogs_ || !history.Modified()) return true;
  switch (dialogs_->AskUnsaved(window_, ImageName(), leaving)) {
    case UserDialogs::Unsaved::Save:
      try {
        return Save();
      } catch (const KstvError& e) {
        guard_.Report(e.what());
        return false;
      }
    case UserDialogs::Unsaved::Discard:
      if (recovery_) {
        recovery_->Remove();
        recovery_->Wait();
      }
      return true;
    case UserDialogs::Unsaved::Cancel:
      break;
  }
  return false;
}

void ImageFiles::EditsChanged() {
  if (!recovery_) return;
  try {
    recovery_->Keep(program_);
  } catch (const KstvError& e) {
    RecoveryOutcome(e.what());
  }
}

void ImageFiles::RecoveryOutcome(const std::string& failure) {
  // Once, not at every step while the folder stays unwritable.
  if (failure == recoveryFailure_) return;
  recoveryFailure_ = failure;
  if (!failure.empty())
    guard_.Report("The unsaved edits cannot be kept for recovery: " + recoveryFailure_);
}

void ImageFiles::WaitForRecovery() {
  if (recovery_) recovery_->Wait();
}

std::unique_ptr<RecoverySession> ImageFiles::TakeRecovery() {
  if (recovery_) recovery_->Wait();
  return std::move(recovery_);
}

fs::path ImageFiles::RecoveryFile() const { return recovery_ ? recovery_->File() : fs::path(); }

void ImageFiles::OfferRecovery(std::function<void()> restored) {
  if (!recovery_ || !dialogs_) return;
  std::vector<RecoveryFound> found;
  try {
    recovery_->Begin();
  } catch (const KstvError&) {
    return;  // told at the first step, when its edits cannot be kept
  }
  try {
    found = recovery_->LookOthers(program_);
  } catch (const KstvError& e) {
    guard_.Report("The recovery folder cannot be read: " + std::string(e.what()));
    return;
  }
  QStringList live;
  for (RecoveryFound& f : found) {
    switch (f.What) {
      case RecoveryFound::Kind::Live:
        live << (f.Pid ? QString("pid %1").arg(f.Pid) : QString("offering its edits"));
        break;
      case RecoveryFound::Kind::Unusable:
        dialogs_->Tell(window_,
                       "The recovery file cannot be used: " + QString::fromStdString(f.Problem) +
                           ". Its edits were not applied" +
                           (f.KeptAs.empty() ? QString("; it is left as it was.")
                                             : ", and it is kept as " + Quoted(f.KeptAs) + "."));
        break;
      case RecoveryFound::Kind::Usable:
        offers_.push_back(std::move(f));
        break;
    }
  }
  if (!live.empty())
    dialogs_->Tell(window_, QString("\"%1\" is open in another editor (%2). Each keeps its own "
                                    "unsaved edits; a save in one writes over what the other "
                                    "saved.")
                                .arg(PathText(program_.Image.Path), live.join(", ")));
  OfferNext(std::move(restored));
}

void ImageFiles::OfferNext(std::function<void()> restored) {
  if (offers_.empty()) return;
  RecoveryFound found = std::move(offers_.front());
  offers_.pop_front();
  const QString text =
      QString(
          "\"%1\" has %2 edited bytes from a session that did not end (kept in %3). Restore "
          "them? Restoring is one step, which Undo takes back.")
          .arg(PathText(program_.Image.Path))
          .arg(found.Record.Bytes.size())
          .arg(Quoted(found.File));
  dialogs_->OfferRestore(window_, text,
                         [this, alive = std::weak_ptr<bool>(alive_), found = std::move(found),
                          restored](bool restore) mutable {
                           const auto live = alive.lock();
                           if (!live || !*live) return;
                           guard_.Run([&] {
                             if (restore) {
                               RestoreEdits(program_.RomImage, found.Record.Bytes);
                               restored();
                             }
                             // The edits are in this session's file before the other goes.
                             WaitForRecovery();
                             RecoveryFolder::Drop(found);
                           });
                           OfferNext(restored);
                         });
}

}  // namespace kstv
