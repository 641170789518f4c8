// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of kestrova-export, their arguments, and the helpers they share.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/export/ExportSession.h"
#include "app/export/Numbers.h"
#include "config/Errors.h"

class QImage;

namespace kstv {
class Picture;
class EnemEd;
namespace exporttool {

// Bad arguments on the command line.
class UsageError : public KstvError {
 public:
  using KstvError::KstvError;
};

// A command's answer that is its exit status (verify: 3, a patch for another
// image), with the line for stderr.
class StatusError : public KstvError {
 public:
  StatusError(int status, const std::string& message) : KstvError(message), Status(status) {}
  int Status;
};

using Args = std::vector<std::string>;
using CommandFn = Output (*)(Session& session, const Args& args);

struct Command {
  std::string_view Name;
  int ArgCount;
  std::string_view Usage;  // the arguments, for messages
  CommandFn Run;
  int FailureStatus = 1;          // the exit status of any failure (diff: 2)
  std::string_view Summary = {};  // what it prints or writes, for --help
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// What picture shows inside its border, as an opaque 8-bit RGB image.
QImage PictureImage(Picture& picture);
// image encoded as PNG, to be written to path.
OutputFile PngFile(const QImage& image, const std::string& path);

// The Enemy Editor showing screen (CurScreen := screen, then the screen
// update); UsageError when the level has no such screen.
EnemEd& ShowEnemyScreen(Session& session, int64_t screen);

// The commands.
Output ListingCommand(Session& session, const Args& args);
Output ViewCommand(Session& session, const Args& args);
Output EnemiesCommand(Session& session, const Args& args);
Output MapCommand(Session& session, const Args& args);
Output DumpPageCommand(Session& session, const Args& args);
Output DumpCommand(Session& session, const Args& args);
Output ShowCommand(Session& session, const Args& args);
Output ControlsCommand(Session& session, const Args& args);
Output ImageCommand(Session& session, const Args& args);
Output IpsCommand(Session& session, const Args& args);
Output BpsCommand(Session& session, const Args& args);
Output VerifyCommand(Session& session, const Args& args);
Output ChangesCommand(Session& session, const Args& args);
Output UsageCommand(Session& session, const Args& args);
Output DiffCommand(Session& session, const Args& args);

}  // namespace exporttool
}  // namespace kstv
