#include "app/export/CommandLine.h"

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"

namespace kstv::exporttool {

namespace {

const std::string UsageText =
    "usage: kestrova-export [--dir DIR] [--ticks K] [--events FILE] COMMAND";

}  // namespace

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::absolute(argv0).parent_path();
}

CommandLine ParseCommandLine(std::span<const std::string> args,
                             const std::filesystem::path& folder) {
  CommandLine line;
  line.Folder = folder;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) break;
    if (i + 1 >= args.size()) throw UsageError(Quoted(arg) + " needs a value; " + UsageText);
    const std::string& value = args[++i];
    if (arg == "--dir")
      line.Folder = value;
    else if (arg == "--ticks")
      line.Ticks = ParseNumber(value, "--ticks", MaxTicks);
    else if (arg == "--events")
      line.Events = value;
    else
      throw UsageError("unknown option " + Quoted(arg) + "; " + UsageText);
  }
  if (i >= args.size()) throw UsageError("no command; " + UsageText);
  line.Cmd = FindCommand(args[i]);
  if (!line.Cmd) throw UsageError("unknown command " + Quoted(args[i]));
  line.CommandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  if (line.CommandArgs.size() != static_cast<size_t>(line.Cmd->ArgCount))
    throw UsageError("usage: kestrova-export " + std::string(line.Cmd->Name) + " " +
                     std::string(line.Cmd->Usage));
  return line;
}

}  // namespace kstv::exporttool
