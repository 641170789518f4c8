// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kestrova-export's command line: the options, the command and its arguments,
// and where the three files are read from.
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/Startup.h"

namespace kstv::exporttool {

struct Command;

struct CommandLine {
  std::optional<std::filesystem::path> Folder;  // --dir
  std::optional<std::filesystem::path> Image;   // --image: the game image, under any name
  int Level = 0;                                // --level, 0..2: CurLevel at start-up
  int64_t Ticks = 0;                            // --ticks, 0..MaxTicks
  std::optional<std::filesystem::path> Events;
  const Command* Cmd = nullptr;
  std::vector<std::string> CommandArgs;
  // -h/--help or -v/--version: the text to print instead of running a command.
  std::optional<std::string> Told;
};

// args without the program's name: the options (--opt value or --opt=value,
// up to the command or "--"), the command and its arguments. A UsageError
// names the bad option, command or value.
CommandLine ParseCommandLine(std::span<const std::string> args);

// The three files the line names: beside --image, in --dir, else the
// program's data folder of executableFolder (game/Startup.h DataFolders); a
// UsageError naming the folders looked in when none holds a game image.
StartupPaths PathsOfLine(const CommandLine& line, const std::filesystem::path& executableFolder);

// The folder of the running executable (argv0 when /proc does not say).
std::filesystem::path ExecutableFolder(const char* argv0);

// What --help prints: the usage, the options and every command.
std::string HelpText();

// The option a parser reported by its name (without dashes) as the user
// wrote it among args ("-x", "--bogus"), for the message that names it.
QString WrittenOption(const QStringList& args, const QString& name);

}  // namespace kstv::exporttool
