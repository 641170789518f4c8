// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's command line, kestrova [OPTIONS] [--] [IMAGE], read before the
// QApplication (and the display check) exists; Qt's own options
// (-platform NAME, -style NAME, ...) are let through for it.
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace kstv::editor {

struct EditorArgs {
  std::optional<std::filesystem::path> Image;   // made absolute
  std::optional<std::filesystem::path> Events;  // made absolute
  // -h/--help or -v/--version: the text to print instead of starting.
  std::optional<std::string> Told{};
};

// A bad command line; its message is one line that ends with the advice to
// try --help.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// args without the program's name. Raises CommandLineError for an unknown
// option, a missing value or a second image.
EditorArgs ParseEditorArgs(std::span<const std::string> args);

// What --help prints.
std::string EditorHelpText();

}  // namespace kstv::editor
