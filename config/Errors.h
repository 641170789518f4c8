// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own failures, one type per kind. Every message names the file,
// the position or the limit involved; only the windows and the executables turn
// these into a message box or a line on stderr.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kstv {

// Base of every failure the program reports itself.
class KstvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file is missing, unreadable, too short or could not be written.
class FileError : public KstvError {
 public:
  FileError(std::string_view file, std::string_view problem);
  // Several files at once, in one line: each one's message, "; also " between.
  explicit FileError(const std::vector<FileError>& each);
  // first's message, then more after "; " ("no file of the run was changed").
  FileError(const FileError& first, std::string_view more);
};

// A read or write outside the game image, the config store or a table.
class PositionError : public KstvError {
 public:
  using KstvError::KstvError;
};

// The config file exceeds one of the language's limits.
class ConfigLimitError : public KstvError {
 public:
  // offset: 0-based byte offset in the config file where the limit was hit;
  // file: the config file as read (its default name when not given).
  ConfigLimitError(std::string_view limit, int64_t offset);
  ConfigLimitError(std::string_view file, std::string_view limit, int64_t offset);

  const std::string& Limit() const { return limit_; }
  int64_t Offset() const { return offset_; }

 private:
  std::string limit_;
  int64_t offset_;
};

}  // namespace kstv
