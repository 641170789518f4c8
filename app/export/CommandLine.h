#pragma once
// kestrova-export's command line: the options, the command and its arguments.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kstv::exporttool {

struct Command;

struct CommandLine {
  std::filesystem::path Folder;                // --dir, else the executable's folder
  std::optional<std::filesystem::path> Image;  // --image: the game image, under any name
  int Level = 0;                               // --level, 0..2: CurLevel at start-up
  int64_t Ticks = 0;                           // --ticks, 0..MaxTicks
  std::optional<std::filesystem::path> Events;
  const Command* Cmd = nullptr;
  std::vector<std::string> CommandArgs;
  // --help or --version: the text to print instead of running a command.
  std::optional<std::string> Told;
};

// args without the program's name; folder is the default --dir. A UsageError
// names the bad option, command or value.
CommandLine ParseCommandLine(std::span<const std::string> args,
                             const std::filesystem::path& folder);

// The folder of the running executable (argv0 when /proc does not say).
std::filesystem::path ExecutableFolder(const char* argv0);

// What --help prints: the usage, the options and every command.
std::string HelpText();

}  // namespace kstv::exporttool
