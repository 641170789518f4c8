/*
 * Keeps one recovery file per image path in step with the unsaved edits, and decides whether a
 * file found there may be applied. Keep writes the file or, with nothing to save, hands over to
 * Remove; Look reads it back, checks it against the program's image and moves an unusable one
 * aside. All three get the name from FileFor, so they meet at the same file, and all do nothing
 * for an image without a path.
 */
#include "game/RecoveryFolder.h"

#include <cstdio>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/FileWrite.h"
#include "game/Program.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

constexpr const char* Extension = ".recovery";
constexpr int KeptNameTries = 1000;

std::string Hex8(uint32_t value) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

std::string HexCrc(uint32_t crc) { return "0x" + Hex8(crc); }

// A name beside file that nothing holds yet, and file moved there; empty when
// it cannot be moved.
fs::path MoveAside(const fs::path& file) {
  // For 1A2B3C4D.recovery the first name tried is 1A2B3C4D-kept-1.recovery, then -kept-2 and so
  // on. After the last try the result is empty and the file stays where it was.
  for (int n = 1; n <= KeptNameTries; ++n) {
    fs::path kept = file;
    kept.replace_extension();
    kept += "-kept-" + std::to_string(n) + Extension;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. A
    // status that cannot be read skips the name as well.
    if (fs::symlink_status(kept, ec).type() != fs::file_type::not_found) continue;
    fs::rename(file, kept, ec);
    return ec ? fs::path() : kept;
  }
  return {};
}

// Why record does not fit the image file as it is; empty when it does.
std::string Misfit(const RecoveryRecord& record, const Program& program, const fs::path& file) {
  const ImageFile& image = program.Image;
  const uint32_t crc = CrcOnDisk(image, program.RomImageAsRead);
  const std::string shown = "\"" + file.string() + "\"";
  // The path is checked first, since comparing length and CRC says nothing useful about edits made
  // to another image.
  if (record.ImagePath != image.Path.string())
    return shown + ": holds the edits of another image (\"" + record.ImagePath + "\")";
  if (record.ImageLength != image.Length || record.ImageCrc != crc)
    return shown + ": holds edits of \"" + record.ImagePath + "\" as it was when they were made (" +
           std::to_string(record.ImageLength) + " bytes, CRC-32 " + HexCrc(record.ImageCrc) +
           "); the image is now different (" + std::to_string(image.Length) + " bytes, CRC-32 " +
           HexCrc(crc) + ")";
  return {};
}

}  // namespace

fs::path RecoveryFolder::FileFor(const fs::path& image) const {
  const std::string& path = image.native();
  // The name carries only a CRC-32 of the path, so it cannot prove which image the file belongs
  // to; the full path inside the record does, and Misfit compares it.
  return folder_ /
         (Hex8(Crc32({reinterpret_cast<const uint8_t*>(path.data()), path.size()})) + Extension);
}

void RecoveryFolder::Keep(const Program& program) const {
  const ImageFile& image = program.Image;
  if (image.Path.empty()) return;
  // An unmodified history skips the comparison. A modified one can still give an empty list, when
  // the edits have put back the bytes on disk, and then the old file is removed too.
  const std::vector<RecoveredByte> changed =
      program.RomImage.History().Modified()
          ? ChangedBytes(BytesOnDisk(image, program.RomImageAsRead), program.RomImage.Bytes())
          : std::vector<RecoveredByte>{};
  if (changed.empty()) {
    Remove(program);
    return;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) throw FileError(folder_.string(), "cannot be made: " + ec.message());
  const RecoveryRecord record{image.Path.string(), image.Length,
                              CrcOnDisk(image, program.RomImageAsRead), changed};
  WriteFile(FileFor(image.Path), RecoveryFileBytes(record), program.InputFiles);
}

void RecoveryFolder::Remove(const Program& program) const {
  if (program.Image.Path.empty()) return;
  const fs::path file = FileFor(program.Image.Path);
  std::error_code ec;
  // Removing a file that does not exist sets no error, so Keep can call this whether or not one
  // was written.
  fs::remove(file, ec);
  if (ec) throw FileError(file.string(), "cannot be removed: " + ec.message());
}

RecoveryFound RecoveryFolder::Look(const Program& program) const {
  RecoveryFound found;
  if (program.Image.Path.empty()) return found;
  found.File = FileFor(program.Image.Path);
  std::error_code ec;
  // Only a definite "not found" returns Kind::None; a dangling link or an unreadable status goes
  // on to the read.
  if (fs::symlink_status(found.File, ec).type() == fs::file_type::not_found) return found;
  try {
    const FileRead read =
        ReadInputFile(found.File, {MaxRecoveryFileBytes(), true, "a recovery file"});
    found.Record = ParseRecoveryFile(read.Bytes, found.File.string());
    found.Problem = Misfit(found.Record, program, found.File);
  } catch (const KstvError& e) {
    // Read and parse failures end up in Problem just like a misfit, so an empty Problem is the one
    // test for a usable file.
    found.Problem = e.what();
  }
  if (found.Problem.empty()) {
    found.What = RecoveryFound::Kind::Usable;
    return found;
  }
  found.What = RecoveryFound::Kind::Unusable;
  // A misfit leaves a fully parsed record behind; it is cleared so that no caller can apply it.
  found.Record = {};
  found.KeptAs = MoveAside(found.File);
  return found;
}

}  // namespace kstv
