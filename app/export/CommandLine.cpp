/*
 * Reads the arguments from left to right: options first, then a command name, then exactly as many
 * arguments as that command asks for. Two tables drive the options, one for those that print a
 * text and one for those that store a value, and ParseCommandLine looks an argument up in both. An
 * option that prints ends the parse at once, leaving Told set and Cmd null, so a caller has to
 * look at Told first.
 */
#include "app/export/CommandLine.h"

#include <set>
#include <string_view>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/LevelSources.h"

namespace kstv::exporttool {

namespace {

const std::string UsageText =
    "usage: kestrova-export [--dir DIR | --image FILE] [--level L] [--ticks K] [--events FILE] "
    "COMMAND";

// The options without a value, and what they print.
struct Telling {
  std::string_view Option;
  // A function rather than a finished string, so the text is built when its option is met.
  std::string (*Text)();
};
const Telling Tellings[] = {
    {"--help", &HelpText},
    {"--version", [] { return std::string("kestrova-export " KSTV_VERSION "\n"); }},
};

// The options that take a value, and where it goes.
struct ValueOption {
  std::string_view Name;
  void (*Take)(CommandLine& line, const std::string& value);
};
// A repeated option overwrites the earlier value: "--level 1 --level 2" starts on level 2.
const ValueOption ValueOptions[] = {
    {"--dir", [](CommandLine& l, const std::string& v) { l.Folder = v; }},
    {"--image", [](CommandLine& l, const std::string& v) { l.Image = v; }},
    {"--level",
     [](CommandLine& l, const std::string& v) {
       l.Level = static_cast<int>(ParseNumber(v, "--level", LevelCount - 1));
     }},
    {"--ticks",
     [](CommandLine& l, const std::string& v) { l.Ticks = ParseNumber(v, "--ticks", MaxTicks); }},
    {"--events", [](CommandLine& l, const std::string& v) { l.Events = v; }},
};

}  // namespace

std::string HelpText() {
  std::string text = UsageText + " ARGS...\n" +
                     "Runs the editor's start-up and windows offscreen and prints or writes what a "
                     "view shows.\n\n"
                     "  --dir DIR      the folder of \"velbrand.nes\", \"dravin31.pal\" and "
                     "\"kestrova.dat\"\n"
                     "                 (default: the program's folder)\n"
                     "  --image FILE   the game image under any name; the config and the palette "
                     "beside it,\n"
                     "                 else in the program's folder\n"
                     "  --level L      start on level L (0, 1 or 2) instead of 0\n"
                     "  --ticks K      K palette animation ticks first\n"
                     "  --events FILE  replay the user actions of FILE first\n"
                     "  --help         print this and exit\n"
                     "  --version      print the version and exit\n\n"
                     "Commands:\n";
  // The list is made from the command table, so a command added there appears here too. A command
  // with an empty usage, such as listing, ends its line after the name.
  for (const Command& c : Commands()) {
    // Appended piece by piece: GCC 12 warns of an overlap that cannot happen
    // (-Wrestrict) when a literal starts the concatenation.
    text.append("  ").append(c.Name);
    if (!c.Usage.empty()) text.append(" ").append(c.Usage);
    text.append("\n");
  }
  return text;
}

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  // On Linux this link names the running binary even when argv0 is a bare name found through PATH.
  // The error_code form lets a missing /proc fall through to argv0 instead of throwing.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::absolute(argv0).parent_path();
}

CommandLine ParseCommandLine(std::span<const std::string> args,
                             const std::filesystem::path& folder) {
  CommandLine line;
  line.Folder = folder;
  std::set<std::string_view> seen;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The first argument without a leading "--" ends the options, so "-x" is looked up as a
    // command.
    if (arg.rfind("--", 0) != 0) break;
    for (const Telling& t : Tellings)
      if (arg == t.Option) {
        // What follows is not looked at, but an error before it still comes first: "--help
        // --bogus" prints the help, "--bogus --help" raises.
        line.Told = t.Text();
        return line;
      }
    const ValueOption* option = nullptr;
    for (const ValueOption& o : ValueOptions)
      if (arg == o.Name) option = &o;
    if (!option) throw UsageError("unknown option " + Quoted(arg) + "; " + UsageText);
    if (i + 1 >= args.size()) throw UsageError(Quoted(arg) + " needs a value; " + UsageText);
    // The value may itself look like an option: "--dir --help" names a folder "--help".
    option->Take(line, args[++i]);
    seen.insert(option->Name);
    // The names seen are asked, not line.Folder, which holds the default folder even when --dir is
    // not given.
    if (seen.count("--dir") && seen.count("--image"))
      throw UsageError("give --dir or --image, not both; " + UsageText);
  }
  if (i >= args.size()) throw UsageError("no command; " + UsageText);
  line.Cmd = FindCommand(args[i]);
  if (!line.Cmd) throw UsageError("unknown command " + Quoted(args[i]));
  // For "--level 1 view A B" the loop stops at i = 2, and the command's arguments are A and B.
  line.CommandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  // Options placed after the command land in CommandArgs and count here, so "view A B --level 1"
  // is refused with four arguments instead of two.
  if (line.CommandArgs.size() != static_cast<size_t>(line.Cmd->ArgCount))
    throw UsageError("usage: kestrova-export " + std::string(line.Cmd->Name) + " " +
                     std::string(line.Cmd->Usage));
  return line;
}

}  // namespace kstv::exporttool
