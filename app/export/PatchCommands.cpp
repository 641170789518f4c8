// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of patches that know their base: bps, verify.
#include <cstdio>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/BpsPatch.h"
#include "game/ChangeList.h"
#include "game/Crc32.h"
#include "game/GameImage.h"
#include "game/IpsPatch.h"
#include "game/Program.h"

namespace kstv::exporttool {

namespace {

// Makes a BPS patch of the session's edits, and tries a given patch on the image as it was read.
// BpsCommand hands the patch back as a file of its Output; VerifyCommand applies an IPS or BPS
// patch to a copy in memory and returns only a line of text. ChangedBytes supplies the count in
// that line.
QByteArray BytesOf(std::span<const uint8_t> bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// Counts the places that differ: 1 2 3 against 1 9 3 gives 1. The loop is bounded by from alone,
// so to must be at least as long.
size_t ChangedBytes(std::span<const uint8_t> from, std::span<const uint8_t> to) {
  size_t changed = 0;
  for (size_t i = 0; i < from.size(); ++i) changed += from[i] != to[i];
  return changed;
}

}  // namespace

Output BpsCommand(Session& session, const Args& args) {
  const Program& p = session.Prog();
  const std::vector<uint8_t> patch =
      BpsPatch(p.RomImageAsRead.Bytes(), p.RomImage.Bytes(),
               ChangesText(ListChanges(LevelOf(p), p.RomImage.History(), p.RomImageAsRead.Bytes(),
                                       p.RomImage.Bytes())));
  Output out;
  // BytesOf copies, which the Output needs because patch is gone once the command returns.
  out.Files.push_back({args[0], BytesOf(patch)});
  return out;
}

Output VerifyCommand(Session& session, const Args& args) {
  const FileRead read = ReadInputFile(args[0], {MaxPatchBytes, true, "a patch"});
  const std::span<const uint8_t> image = session.Prog().RomImageAsRead.Bytes();
  const std::string name = Quoted(args[0]);
  try {
    if (IsBps(read.Bytes)) {
      const std::vector<uint8_t> result = ApplyBps(image, read.Bytes);
      // Has to come before ChangedBytes, which would read past the end of a shorter result.
      if (result.size() != image.size())
        throw PatchError("the BPS patch makes an image of " + std::to_string(result.size()) +
                         " bytes; the editor keeps " + std::to_string(image.size()));
      Output out;
      out.Text = name + ": a BPS patch for CRC-32 " + Hex8(Crc32(image)) +
                 "; it applies and changes " + std::to_string(ChangedBytes(image, result)) +
                 " bytes\n";
      return out;
    }
    if (!IsIps(read.Bytes)) throw PatchError("the file is neither an IPS nor a BPS patch");
    const std::vector<uint8_t> result = ApplyIps(image, read.Bytes);
    Output out;
    out.Text = name + ": an IPS patch (it names no image); it applies and changes " +
               std::to_string(ChangedBytes(image, result)) + " bytes\n";
    return out;
  } catch (const PatchForOtherImage& e) {
    // Standing ahead of the PatchError clause, this gives a patch for another image status 3 even
    // if its type is a kind of PatchError.
    throw StatusError(3, name + ": " + e.what());
  } catch (const PatchError& e) {
    // Puts the file's name before the messages thrown above too. ReadInputFile runs outside the
    // try, so its errors pass unchanged.
    throw PatchError(name + ": " + e.what());
  }
}

}  // namespace kstv::exporttool
