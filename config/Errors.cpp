// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Errors.h"

#include "config/ConfigLoader.h"

namespace kstv {

namespace {

// "file": problem. Appended piece by piece: GCC 12 warns of an overlap that
// cannot happen (-Wrestrict) when a literal starts the concatenation.
std::string FileMessage(std::string_view file, std::string_view problem) {
  std::string message;
  message.reserve(file.size() + problem.size() + 4);
  message.append("\"").append(file).append("\": ").append(problem);
  return message;
}

// "file", byte offset N: limit.
std::string LimitMessage(std::string_view file, std::string_view limit, int64_t offset) {
  std::string message;
  message.append("\"").append(file).append("\", byte offset ").append(std::to_string(offset));
  message.append(": ").append(limit);
  return message;
}

std::string Joined(const std::vector<FileError>& each) {
  std::string message;
  for (const FileError& e : each) message.append(message.empty() ? "" : "; also ").append(e.what());
  return message;
}

}  // namespace

FileError::FileError(std::string_view file, std::string_view problem)
    : KstvError(FileMessage(file, problem)) {}

FileError::FileError(const std::vector<FileError>& each) : KstvError(Joined(each)) {}

FileError::FileError(const FileError& first, std::string_view more)
    : KstvError(std::string(first.what()) + "; " + std::string(more)) {}

ConfigLimitError::ConfigLimitError(std::string_view limit, int64_t offset)
    : ConfigLimitError(ConfigFileName, limit, offset) {}

ConfigLimitError::ConfigLimitError(std::string_view file, std::string_view limit, int64_t offset)
    : KstvError(LimitMessage(file, limit, offset)), limit_(limit), offset_(offset) {}

}  // namespace kstv
