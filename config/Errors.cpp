#include "config/Errors.h"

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

}  // namespace

FileError::FileError(std::string_view file, std::string_view problem)
    : KstvError(FileMessage(file, problem)) {}

ConfigLimitError::ConfigLimitError(std::string_view limit, int64_t offset)
    : KstvError("\"kestrova.dat\", byte offset " + std::to_string(offset) + ": " +
                std::string(limit)) {}

}  // namespace kstv
