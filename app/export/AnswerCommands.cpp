// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that answer questions about the level: changes, usage, diff.
#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/BpsPatch.h"
#include "game/ChangeList.h"
#include "game/IpsPatch.h"
#include "game/LevelUsage.h"
#include "game/Program.h"

namespace kstv::exporttool {

namespace {

// OTHER of `diff`: an image (its first GameImage::Size bytes), or a patch
// applied to the image as read.
std::vector<uint8_t> OtherImage(const Program& p, const std::string& other) {
  // One read serves images and patches alike, so its limit is the larger of the two sizes.
  const FileRead read =
      ReadInputFile(other, {std::max<uint64_t>(MaxPatchBytes, GameImage::Size), false, "an image"});
  const std::span<const uint8_t> asRead = p.RomImageAsRead.Bytes();
  try {
    // The bytes decide, not the file's name; what neither test recognises goes on to the length
    // check as an image.
    if (IsBps(read.Bytes)) return ApplyBps(asRead, read.Bytes);
    if (IsIps(read.Bytes)) return ApplyIps(asRead, read.Bytes);
  } catch (const PatchError& e) {
    // Puts the file's name in front, which ApplyBps and ApplyIps are not given.
    throw PatchError(Quoted(other) + ": " + e.what());
  }
  if (read.Size < static_cast<uint64_t>(GameImage::Size))
    throw FileError(
        other, "is " + std::to_string(read.Size) + " bytes long, neither a game image nor a patch");
  return {read.Bytes.begin(), read.Bytes.begin() + GameImage::Size};
}

}  // namespace

// Sets the image as first read against the image as it stands now and passes the edit history
// along; DiffCommand compares with another file and has no history to pass.
Output ChangesCommand(Session& session, const Args&) {
  const Program& p = session.Prog();
  Output out;
  out.Text = ChangesText(
      ListChanges(LevelOf(p), p.RomImage.History(), p.RomImageAsRead.Bytes(), p.RomImage.Bytes()));
  return out;
}

Output UsageCommand(Session& session, const Args&) {
  Output out;
  out.Text = UsageText(CountUses(LevelOf(session.Prog())));
  return out;
}

Output DiffCommand(Session& session, const Args& args) {
  const Program& p = session.Prog();
  const std::vector<uint8_t> other = OtherImage(p, args[0]);
  // A patch may make an image of another length, so this keeps ListDifferences to two images of
  // equal length.
  if (other.size() != p.RomImage.Bytes().size())
    throw PatchError(Quoted(args[0]) + " makes an image of " + std::to_string(other.size()) +
                     " bytes; the editor keeps " + std::to_string(p.RomImage.Bytes().size()));
  Output out;
  out.Text = ChangesText(ListDifferences(LevelOf(p), p.RomImage.Bytes(), other));
  // No text means no difference was listed: status 0 then, else 1, as diff(1) does, so a shell
  // script can test the result.
  out.Status = out.Text.empty() ? 0 : 1;
  return out;
}

}  // namespace kstv::exporttool
