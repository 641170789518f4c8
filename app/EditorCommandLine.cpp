// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EditorCommandLine.h"

#include <QCommandLineParser>

#include "app/export/CommandLine.h"
#include "config/ShownText.h"

namespace kstv::editor {

namespace fs = std::filesystem;

namespace {

// Turns the editor's arguments into an EditorArgs or a CommandLineError, with QCommandLineParser
// doing the splitting. Qt's own options are registered as hidden ones so that the parser accepts
// them, and their values are then left unread. ParseEditorArgs settles things in a fixed order:
// help, version, unknown options, the parser's other errors, then the events file and the image.
// Text travels as Latin-1 in both directions, so the bytes of a file name reach the path
// unchanged.
const char* const Usage = "usage: kestrova [--events FILE] [--] [IMAGE]";
// The leading blank follows the full stop that Refuse puts after the reason.
const char* const TryHelp = " Try 'kestrova --help'.";

// The options QApplication takes from the command line itself; named here so
// that they are not unknown to ours.
const char* const QtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "qmljsdebugger"};
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void AddHidden(QCommandLineParser& parser, const char* name, bool takesValue) {
  QCommandLineOption option(QString::fromLatin1(name));
  // The value name is what makes the parser take the next argument as the option's value; without
  // it the NAME of -platform NAME would be counted as an image.
  if (takesValue) option.setValueName("VALUE");
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(option);
}

// Each byte one character, so that names in any encoding come back whole.
QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), std::ssize(text));
}
fs::path PathOfBytes(const QString& text) { return fs::absolute(text.toLatin1().toStdString()); }

[[noreturn]] void Refuse(const std::string& what) { throw CommandLineError(what + "." + TryHelp); }

}  // namespace

std::string EditorHelpText() {
  // substr(7) drops the seven characters of "usage: ", so that the help can begin with a capital
  // and still share the line with the error messages.
  return "Usage: " + std::string(Usage).substr(7) +
         "\n\n"
         "Opens the game image IMAGE in the level editor; \"kestrova.dat\" and \"dravin31.pal\" "
         "are looked for\n"
         "beside it, then in the program's data folder. Without IMAGE it opens \"velbrand.nes\" "
         "of that\n"
         "folder: the program's own folder, else the demo installed in "
         "../share/kestrova/demo beside it.\n\n"
         "  --events FILE  replay the user actions of FILE into the windows at start\n"
         "  -h, --help     print this and exit\n"
         "  -v, --version  print the version and exit\n"
         "  --             end of the options: the next argument is the image\n";
}

EditorArgs ParseEditorArgs(std::span<const std::string> args) {
  QCommandLineParser parser;
  // Qt's options are single-dash words (-platform); ours take one or two dashes.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"v", "version"});
  const QCommandLineOption events("events", {}, "FILE");
  parser.addOptions({help, version, events});
  for (const char* name : QtValueOptions) AddHidden(parser, name, true);
  for (const char* name : QtFlagOptions) AddHidden(parser, name, false);
  // parse() skips the first entry as the program's name, which args does not contain.
  QStringList given{"kestrova"};
  for (const std::string& arg : args) given << Latin1(arg);

  EditorArgs parsed;
  const bool ok = parser.parse(given);
  // Help and version are answered wherever they stand.
  if (parser.isSet(help)) {
    parsed.Told = EditorHelpText();
    return parsed;
  }
  if (parser.isSet(version)) {
    parsed.Told = "kestrova " KSTV_VERSION "\n";
    return parsed;
  }
  // Tested before ok, because an unknown option makes parse() fail as well, and here it can be
  // quoted as the user typed it.
  if (!parser.unknownOptionNames().isEmpty())
    Refuse("unknown option " +
           Quoted(exporttool::WrittenOption(given, parser.unknownOptionNames().first())
                      .toLatin1()
                      .toStdString()));
  if (!ok) {
    QString error = parser.errorText();  // a missing value, named
    // Refuse adds its own full stop, so "Missing value after '--events'." is passed on as "missing
    // value after '--events'".
    if (error.endsWith('.')) error.chop(1);
    if (!error.isEmpty()) error[0] = error[0].toLower();
    Refuse(error.toStdString());
  }
  // value() gives only the last occurrence, so without this test an earlier file would be dropped
  // silently.
  if (parser.values(events).size() > 1) Refuse("\"--events\" is given twice");
  if (parser.isSet(events)) parsed.Events = PathOfBytes(parser.value(events));
  const QStringList images = parser.positionalArguments();
  if (images.size() > 1) Refuse("one image at a time; " + std::string(Usage));
  if (!images.isEmpty()) {
    // An argument of "" still counts as a positional one; it is refused before a path is made of
    // it.
    if (images.first().isEmpty()) Refuse("the image's name is empty");
    parsed.Image = PathOfBytes(images.first());
  }
  return parsed;
}

}  // namespace kstv::editor
