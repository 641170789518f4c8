#include "shell/ImageFiles.h"

#include <sys/stat.h>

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

}  // namespace

ImageFiles::ImageFiles(Program& program, QWidget& window, const platform::Guard& guard,
                       UserDialogs* dialogs, std::optional<RecoveryFolder> recovery)
    : program_(program),
      window_(window),
      guard_(guard),
      dialogs_(dialogs),
      recovery_(std::move(recovery)) {}

ImageFiles::~ImageFiles() { *alive_ = false; }

QString ImageFiles::ImageName() const {
  return PathText(program_.Image.Path.empty() ? fs::path(GameImage::FileName)
                                              : program_.Image.Path.filename());
}

bool ImageFiles::Save() {
  if (!lastSaved_) return SaveAs();
  return WriteImage(*lastSaved_);
}

bool ImageFiles::SaveAs() {
  if (!dialogs_) return false;
  const fs::path suggested = lastSaved_ ? *lastSaved_ : OpenedImage(program_);
  const std::optional<fs::path> target =
      dialogs_->AskFile(window_, UserDialogs::FileKind::ImageToSave, suggested);
  return target && WriteImage(*target);
}

void ImageFiles::ExportIps() {
  if (!dialogs_) return;
  const std::optional<fs::path> target = dialogs_->AskFile(
      window_, UserDialogs::FileKind::Patch, OpenedImage(program_).replace_extension(".ips"));
  if (!target) return;
  const std::vector<uint8_t> patch =
      IpsPatch(program_.RomImageAsRead.Bytes(), program_.RomImage.Bytes());
  TellUnsynced(WriteFile(*target, patch, program_.InputFiles));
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
}

bool ImageFiles::ApplyPatch() {
  if (!dialogs_) return false;
  const std::optional<fs::path> file = dialogs_->AskFile(
      window_, UserDialogs::FileKind::PatchToApply, OpenedImage(program_).parent_path());
  if (!file) return false;
  program_.RomImage.History().Settle();
  const FileRead read = ReadInputFile(*file, {MaxPatchBytes, true, "a patch"});
  try {
    return kstv::ApplyPatch(program_.RomImage, program_.RomImageAsRead.Bytes(), read.Bytes,
                            file->filename().string()) > 0;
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
      if (recovery_ && !recoveryBlocked_) guard_.Run([&] { recovery_->Remove(program_); });
      return true;
    case UserDialogs::Unsaved::Cancel:
      break;
  }
  return false;
}

void ImageFiles::EditsChanged() {
  if (!recovery_ || offerPending_ || recoveryBlocked_) return;
  try {
    recovery_->Keep(program_);
    recoveryFailure_.clear();
  } catch (const KstvError& e) {
    // Once, not at every step while the folder stays unwritable.
    if (recoveryFailure_ == e.what()) return;
    recoveryFailure_ = e.what();
    guard_.Report("The unsaved edits cannot be kept for recovery: " + recoveryFailure_);
  }
}

void ImageFiles::OfferRecovery(std::function<void()> restored) {
  if (!recovery_ || !dialogs_) return;
  RecoveryFound found = recovery_->Look(program_);
  if (found.What == RecoveryFound::Kind::Unusable) {
    QString text = "The recovery file cannot be used: " + QString::fromStdString(found.Problem) +
                   ". Its edits were not applied";
    if (found.KeptAs.empty()) {
      // Left where it is: this session must not write over it.
      recoveryBlocked_ = true;
      text += "; it is left as it was, and no recovery file is kept in this session.";
    } else {
      text += ", and it is kept as " + Quoted(found.KeptAs) + ".";
    }
    dialogs_->Tell(window_, text);
    return;
  }
  if (found.What != RecoveryFound::Kind::Usable) return;
  offerPending_ = true;
  const QString text =
      QString(
          "\"%1\" has %2 edited bytes from a session that did not end (kept in %3). Restore "
          "them? Restoring is one step, which Undo takes back.")
          .arg(PathText(program_.Image.Path))
          .arg(found.Record.Bytes.size())
          .arg(Quoted(found.File));
  dialogs_->OfferRestore(window_, text,
                         [this, alive = std::weak_ptr<bool>(alive_),
                          bytes = std::move(found.Record.Bytes), restored](bool restore) {
                           const auto live = alive.lock();
                           if (!live || !*live) return;
                           offerPending_ = false;
                           guard_.Run([&] {
                             if (restore) {
                               RestoreEdits(program_.RomImage, bytes);
                               restored();
                             }
                           });
                           EditsChanged();  // written, or gone when discarded and unedited
                         });
}

}  // namespace kstv
