// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/CommandLine.h"

#include <QCommandLineParser>
#include <algorithm>
#include <string_view>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/LevelSources.h"

namespace kstv::exporttool {

namespace fs = std::filesystem;

namespace {

// Parses the export tool's arguments into a CommandLine and works out which game files that line
// refers to. A table pairs each option that takes a value with the function that stores it;
// ParseCommandLine walks it once to register the options, once to store the plain values and once
// for the numbers. Bad input is raised as a UsageError, while help and version text comes back in
// Told with Cmd still null, so a caller has to look at Told before using Cmd. PathsOfLine works on
// the parsed line and needs the executable's folder for its defaults.
const std::string UsageText =
    "usage: kestrova-export [--dir DIR | --image FILE] [--level L] [--ticks K] [--events FILE] "
    "COMMAND";
// Brings its own full stop, so the messages in front of it end without one.
const std::string TryHelp = ". Try 'kestrova-export --help'.";

// The options that take a value, and where it goes; Numbers.cpp checks the numbers.
struct ValueOption {
  const char* Name;
  const char* ValueName;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*Take)(CommandLine& line, const std::string& value);
  bool Number = false;  // checked, so it may refuse its value
};
const ValueOption ValueOptions[] = {
    {"dir", "DIR", [](CommandLine& l, const std::string& v) { l.Folder = v; }},
    {"image", "FILE", [](CommandLine& l, const std::string& v) { l.Image = v; }},
    {"level", "L",
     [](CommandLine& l, const std::string& v) {
       // The last argument is the highest number allowed; levels count from 0, hence LevelCount -
       // 1.
       l.Level = static_cast<int>(ParseNumber(v, "--level", LevelCount - 1));
     },
     true},
    {"ticks", "K",
     [](CommandLine& l, const std::string& v) { l.Ticks = ParseNumber(v, "--ticks", MaxTicks); },
     true},
    {"events", "FILE", [](CommandLine& l, const std::string& v) { l.Events = v; }},
};

// Each byte one character, so that names in any encoding come back whole.
QStringList ToQt(std::span<const std::string> args) {
  // Stands in for the program's name, which parse() skips.
  QStringList list{"kestrova-export"};
  for (const std::string& arg : args) list << QString::fromLatin1(arg.data(), std::ssize(arg));
  return list;
}

// The way back from ToQt: each character becomes its one byte again.
std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

std::string HelpText() {
  std::string text = "Usage: " + UsageText.substr(7) + " ARGS...\n\n" +
                     "Runs the editor's start-up and windows offscreen and prints or writes what a "
                     "view shows.\n\n"
                     "  --dir DIR      the folder of \"velbrand.nes\", \"dravin31.pal\" and "
                     "\"kestrova.dat\"\n"
                     "                 (default: the program's data folder: its own folder, else\n"
                     "                 the demo installed in ../share/kestrova/demo beside it)\n"
                     "  --image FILE   the game image under any name; the config and the palette "
                     "beside it,\n"
                     "                 else in the program's data folder\n"
                     "  --level L      start on level L (0, 1 or 2) instead of 0\n"
                     "  --ticks K      K palette animation ticks first\n"
                     "  --events FILE  replay the user actions of FILE first\n"
                     "  -h, --help     print this and exit\n"
                     "  -v, --version  print the version and exit\n"
                     "Options take their value as --opt value or --opt=value and end at the "
                     "command (or at \"--\").\n\n"
                     "Commands:\n";
  // Built from Commands(), so a command added there appears in the help by itself.
  for (const Command& c : Commands()) {
    // Appended piece by piece: GCC 12 warns of an overlap that cannot happen
    // (-Wrestrict) when a literal starts the concatenation.
    std::string form = "  ";
    form.append(c.Name);
    if (!c.Usage.empty()) form.append(" ").append(c.Usage);
    text.append(form);
    // Summaries line up at column 30, or two blanks after a longer form: a form of 12 characters
    // is followed by 18 blanks, one of 35 by 2.
    if (!c.Summary.empty())
      text.append(std::max<size_t>(form.size() + 2, 30) - form.size(), ' ').append(c.Summary);
    text.append("\n");
  }
  return text;
}

// The parser reports a name without dashes or value, so each argument is cut down in the same way
// before comparing: for "bogus", the argument "--bogus=3" matches and "--bogus" is returned.
// Letters written together match nothing, as "-xy" is reported as "x"; the spelling is then
// rebuilt with one dash for a single letter and two for a longer name.
QString WrittenOption(const QStringList& args, const QString& name) {
  for (const QString& arg : args) {
    if (!arg.startsWith('-')) continue;
    QString bare = arg.section('=', 0, 0);
    while (bare.startsWith('-')) bare.remove(0, 1);
    if (bare == name) return arg.section('=', 0, 0);
  }
  return (name.size() == 1 ? "-" : "--") + name;
}

fs::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  // On Linux this link leads to the running binary itself, so a start through a symlink or PATH
  // still gives the real folder.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return fs::absolute(argv0).parent_path();
}

CommandLine ParseCommandLine(std::span<const std::string> args) {
  QCommandLineParser parser;
  // Option parsing ends at the command, so a command's own arguments may begin with a dash.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"v", "version"});
  parser.addOptions({help, version});
  for (const ValueOption& o : ValueOptions)
    parser.addOption(QCommandLineOption(o.Name, {}, o.ValueName));
  const QStringList given = ToQt(args);
  // The result is only kept here, because the named files and --help are dealt with even when
  // another option is wrong.
  const bool ok = parser.parse(given);

  CommandLine line;
  // The files named, also beside --help: its text may not go into one of them.
  for (const ValueOption& o : ValueOptions)
    if (!o.Number && parser.isSet(o.Name)) o.Take(line, Bytes(parser.value(o.Name)));
  // The number options are still unread at this point, so a bad --level beside --help does not
  // keep the help from being shown.
  if (parser.isSet(help)) {
    line.Told = HelpText();
    return line;
  }
  if (parser.isSet(version)) {
    line.Told = "kestrova-export " KSTV_VERSION "\n";
    return line;
  }
  // Comes before the test of ok, which an unknown option also makes false, so that the message
  // quotes the option instead of using Qt's wording.
  if (!parser.unknownOptionNames().isEmpty())
    throw UsageError("unknown option " +
                     Quoted(Bytes(WrittenOption(given, parser.unknownOptionNames().first()))) +
                     TryHelp);
  if (!ok) {
    QString error = parser.errorText();  // a missing value, named
    // Qt's sentence loses its full stop and capital, since TryHelp supplies the stop.
    if (error.endsWith('.')) error.chop(1);
    if (!error.isEmpty()) error[0] = error[0].toLower();
    throw UsageError(error.toStdString() + TryHelp);
  }
  // Numbers wait until now because a refused one raises, which would hide help or an unknown
  // option. An option given twice counts with its last value: --ticks 5 --ticks 9 stores 9.
  for (const ValueOption& o : ValueOptions)
    if (o.Number && parser.isSet(o.Name)) o.Take(line, Bytes(parser.value(o.Name)));
  if (line.Folder && line.Image) throw UsageError("give --dir or --image, not both; " + UsageText);

  const QStringList rest = parser.positionalArguments();
  if (rest.isEmpty()) throw UsageError("no command; " + UsageText);
  line.Cmd = FindCommand(Bytes(rest.first()));
  if (!line.Cmd) throw UsageError("unknown command " + Quoted(Bytes(rest.first())) + TryHelp);
  for (qsizetype i = 1; i < rest.size(); ++i) line.CommandArgs.push_back(Bytes(rest[i]));
  // The count is settled here because commands such as DiffCommand index their arguments without a
  // check of their own.
  if (line.CommandArgs.size() != static_cast<size_t>(line.Cmd->ArgCount))
    throw UsageError("usage: kestrova-export " + std::string(line.Cmd->Name) +
                     (line.Cmd->Usage.empty() ? "" : " ") + std::string(line.Cmd->Usage));
  return line;
}

StartupPaths PathsOfLine(const CommandLine& line, const fs::path& executableFolder) {
  // ParseCommandLine refuses --dir together with --image, so at most one of these two is set.
  if (line.Image) return PathsForImage(*line.Image, DataFolder(executableFolder));
  if (line.Folder) return PathsInFolder(*line.Folder);
  // Only the default is searched for; a folder given with --dir is used without a search.
  if (const std::optional<fs::path> folder = FindDataFolder(executableFolder))
    return PathsInFolder(*folder);
  std::string places;
  for (const fs::path& folder : DataFolders(executableFolder))
    places += (places.empty() ? "" : " or ") + Quoted(folder.string(), 200);
  throw UsageError("no \"velbrand.nes\" in " + places + " (give --dir DIR or --image FILE); " +
                   UsageText);
}

}  // namespace kstv::exporttool
