// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/RecoveryFolder.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "config/Errors.h"
#include "game/Crc32.h"
#include "game/FileRead.h"
#include "game/Program.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

// Finds the recovery files that other sessions left for an image, claims them, and clears them
// away. Look gathers sessions by the key in their names, tries each one's lock, and reads a
// recovery file only after taking that lock. A file that cannot be read or does not fit is moved
// aside, while a usable one is returned with its lock until Drop removes both. UnsavedEdits makes
// the records that these files hold, using the same length and CRC-32 that Misfit later compares.
constexpr std::string_view Extension = ".recovery";
constexpr std::string_view LockExtension = ".lock";
constexpr int KeptNameTries = 1000;

std::string HexCrc(uint32_t crc) { return "0x" + Hex8(crc); }

// An unsigned number of the given base that is all of text (decimal without
// a leading zero; hexadecimal of exactly eight upper-case digits).
std::optional<uint32_t> NumberOf(std::string_view text, int base) {
  // One spelling for each number matters because Look rebuilds file names from the parsed values:
  // "012" would come back as "12" and name another file.
  if (text.empty() || (base == 10 && (text.size() > 10 || text[0] == '0')) ||
      (base == 16 && text.size() != 8))
    return std::nullopt;
  // from_chars also takes lower-case digits, so they are refused here.
  if (base == 16 && !std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
      }))
    return std::nullopt;
  uint32_t value = 0;
  // Ten digits can still exceed 32 bits, as 4294967296 does, which from_chars reports as an error.
  // For "12x" it stops at the x, short of the end, and the name is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A name beside file that nothing holds yet, and file moved there; empty when
// it cannot be moved.
fs::path MoveAside(const fs::path& file) {
  // The names tried run from STEM-kept-1 to STEM-kept-1000. ParseRecoveryName accepts none of
  // them, so a later Look passes over kept files.
  for (int n = 1; n <= KeptNameTries; ++n) {
    fs::path kept = file;
    kept.replace_extension();
    kept += "-kept-" + std::to_string(n) + std::string(Extension);
    std::error_code ec;
    // A dangling link counts as taken, and so does a name whose status cannot be read.
    if (fs::symlink_status(kept, ec).type() != fs::file_type::not_found) continue;
    fs::rename(file, kept, ec);
    // A failed move gives up at once instead of trying the next number.
    return ec ? fs::path() : kept;
  }
  return {};
}

// Why record does not fit the image file as it is; empty when it does.
std::string Misfit(const RecoveryRecord& record, const Program& program, const fs::path& file) {
  const ImageFile& image = program.Image;
  const uint32_t crc = CrcOnDisk(image, program.RomImageAsRead);
  const std::string shown = std::string("\"").append(file.string()).append("\"");
  // The key in the name is only a CRC-32 of the path, so two paths can share it; the full path
  // decides.
  if (record.ImagePath != image.Path.string())
    return shown + ": holds the edits of another image (\"" + record.ImagePath + "\")";
  // The CRC-32 covers only the part the editor holds, so the length also catches a file that grew
  // or shrank beyond it.
  if (record.ImageLength != image.Length || record.ImageCrc != crc)
    return shown + ": holds edits of \"" + record.ImagePath + "\" as it was when they were made (" +
           std::to_string(record.ImageLength) + " bytes, CRC-32 " + HexCrc(record.ImageCrc) +
           "); the image is now different (" + std::to_string(image.Length) + " bytes, CRC-32 " +
           HexCrc(crc) + ")";
  return {};
}

// Links are not followed, and a status that cannot be read gives false.
bool IsRegular(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

// A status that cannot be read counts as existing, so Look keeps the lock when it cannot tell
// whether edits are there.
bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

// The stems of key's sessions in folder, with the time each last changed.
std::map<std::string, fs::file_time_type> StemsOf(const fs::path& folder, uint32_t key) {
  std::map<std::string, fs::file_time_type> stems;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<RecoveryName> name = ParseRecoveryName(it->path().filename().native());
    if (!name || name->Key != key || !IsRegular(it->path())) continue;
    std::error_code timeError;
    const fs::file_time_type time = fs::last_write_time(it->path(), timeError);
    // A session's recovery file and lock share one stem, so they become one entry with the later
    // of their times. A time that cannot be read is the earliest possible and does not displace a
    // real one.
    auto [at, made] = stems.try_emplace(RecoveryStem(*name), time);
    if (!made) at->second = std::max(at->second, time);
  }
  return stems;
}

// The file of an ended session, read and checked.
RecoveryFound Read(const fs::path& file, const Program& program) {
  RecoveryFound found;
  found.File = file;
  try {
    const FileRead read = ReadInputFile(file, {MaxRecoveryFileBytes(), true, "a recovery file"});
    found.Record = ParseRecoveryFile(read.Bytes, file.string());
    found.Problem = Misfit(found.Record, program, file);
  } catch (const KstvError& e) {
    found.Problem = e.what();
  }
  if (found.Problem.empty()) return found;
  found.What = RecoveryFound::Kind::Unusable;
  // Emptied so that no edits of a refused file reach the caller.
  found.Record = {};
  found.KeptAs = MoveAside(file);
  return found;
}

}  // namespace

std::optional<RecoveryName> ParseRecoveryName(std::string_view fileName) {
  RecoveryName name;
  if (fileName.ends_with(LockExtension)) {
    name.Lock = true;
    fileName.remove_suffix(LockExtension.size());
  } else if (fileName.ends_with(Extension)) {
    fileName.remove_suffix(Extension.size());
  } else {
    return std::nullopt;
  }
  // A name shorter than eight characters fails here, since NumberOf wants exactly eight digits.
  const std::optional<uint32_t> key = NumberOf(fileName.substr(0, 8), 16);
  if (!key) return std::nullopt;
  name.Key = *key;
  fileName.remove_prefix(std::min<size_t>(8, fileName.size()));
  if (fileName.empty()) return name;
  if (fileName[0] != '-') return std::nullopt;
  // For "0000002A-51-0000000B" the rest is now "-51-0000000B": the second dash is at 3, the
  // process is "51" and the session "0000000B".
  const size_t dash = fileName.find('-', 1);
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<uint32_t> pid = NumberOf(fileName.substr(1, dash - 1), 10);
  const std::optional<uint32_t> session = NumberOf(fileName.substr(dash + 1), 16);
  if (!pid || *pid == 0 || !session) return std::nullopt;
  name.Pid = *pid;
  name.Session = *session;
  return name;
}

std::string RecoveryStem(const RecoveryName& name) {
  std::string stem = Hex8(name.Key);
  if (name.Pid != 0)
    stem.append("-").append(std::to_string(name.Pid)).append("-").append(Hex8(name.Session));
  return stem;
}

uint32_t RecoveryKey(const fs::path& image) {
  const std::string& path = image.native();
  // The path's bytes are taken as they stand, so another spelling of the same path gives another
  // key.
  return Crc32({reinterpret_cast<const uint8_t*>(path.data()), path.size()});
}

fs::path RecoveryFolder::FileOf(const RecoveryName& name) const {
  return folder_ / (RecoveryStem(name) + std::string(name.Lock ? LockExtension : Extension));
}

std::vector<RecoveryFound> RecoveryFolder::Look(const Program& program,
                                                const std::string& own) const {
  std::vector<RecoveryFound> found;
  if (program.Image.Path.empty()) return found;
  const std::string path = program.Image.Path.string();
  std::vector<std::pair<fs::file_time_type, std::string>> stems;
  for (const auto& [stem, time] : StemsOf(folder_, RecoveryKey(program.Image.Path)))
    if (stem != own) stems.emplace_back(time, stem);
  // Oldest first, with the stem deciding between equal times.
  std::sort(stems.begin(), stems.end());
  for (const auto& [time, stem] : stems) {
    const fs::path file = folder_ / (stem + std::string(Extension));
    const fs::path lockFile = folder_ / (stem + std::string(LockExtension));
    // Another image whose path has the same key.
    const std::string text = LockFileText(lockFile);
    // Drops the process line and compares the path line. An empty text settles nothing, so the
    // session goes on to the lock and to Misfit's path check.
    if (!text.empty() && text.substr(text.find('\n') + 1) != path + "\n") continue;
    SessionLock::Try taken = SessionLock::TryTake(lockFile);
    if (taken.What == SessionLock::Outcome::Gone) continue;  // that session has just ended
    if (taken.What == SessionLock::Outcome::Held) {
      RecoveryFound live;
      live.What = RecoveryFound::Kind::Live;
      live.File = file;
      // The name was built from a parsed stem, so it parses again.
      live.Pid = ParseRecoveryName(lockFile.filename().native())->Pid;
      found.push_back(std::move(live));
      continue;
    }
    auto claim = std::make_shared<SessionLock>(std::move(*taken.Lock));
    if (!IsRegular(file)) {
      // Only when nothing at all has the name; a link or a folder there leaves the lock file in
      // place.
      if (!Exists(file)) claim->RemoveFile();  // a stale lock: that session left no edits
      continue;
    }
    RecoveryFound ended = Read(file, program);
    // A usable file hands its lock to the caller. An unusable one loses its lock file only if it
    // was moved aside; otherwise both stay.
    if (ended.What == RecoveryFound::Kind::Usable)
      ended.Claim = std::move(claim);
    else if (!ended.KeptAs.empty())
      claim->RemoveFile();
    found.push_back(std::move(ended));
  }
  return found;
}

void RecoveryFolder::Drop(RecoveryFound& found) {
  std::error_code ec;
  // The file goes before the lock, so no other editor can claim it in between. If removal fails,
  // the claim is still held; a file already gone is no failure.
  fs::remove(found.File, ec);
  if (ec) throw FileError(found.File.string(), "cannot be removed: " + ec.message());
  if (found.Claim) found.Claim->RemoveFile();
  found.Claim.reset();
}

void RecoveryFolder::Adopt(const fs::path& older) const {
  std::error_code ec;
  // A link to a folder is not adopted, nor is this folder under another path.
  if (!fs::is_directory(fs::symlink_status(older, ec)) || fs::equivalent(older, folder_, ec))
    return;
  fs::create_directories(folder_, ec);
  // RENAME_NOREPLACE makes the test for an existing name part of the move itself. A file that
  // cannot be moved stays, which also keeps the older folder from being removed.
  for (fs::directory_iterator it(older, ec), end; !ec && it != end; it.increment(ec))
    if (IsRegular(it->path()))
      ::renameat2(AT_FDCWD, it->path().c_str(), AT_FDCWD, (folder_ / it->path().filename()).c_str(),
                  RENAME_NOREPLACE);
  fs::remove(older, ec);  // only when empty
  fs::remove(older.parent_path(), ec);
}

std::optional<RecoveryRecord> UnsavedEdits(const Program& program) {
  const ImageFile& image = program.Image;
  if (image.Path.empty() || !program.RomImage.History().Modified()) return std::nullopt;
  std::vector<RecoveredByte> changed =
      ChangedBytes(BytesOnDisk(image, program.RomImageAsRead), program.RomImage.Bytes());
  // A modified history can still leave every byte equal to the disk's, for example when a value
  // was changed and then typed back.
  if (changed.empty()) return std::nullopt;
  return RecoveryRecord{image.Path.string(), image.Length, CrcOnDisk(image, program.RomImageAsRead),
                        std::move(changed)};
}

}  // namespace kstv
