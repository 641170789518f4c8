#include "config/Errors.h"

namespace kstv {

FileError::FileError(std::string_view file, std::string_view problem)
    : KstvError("\"" + std::string(file) + "\": " + std::string(problem)) {}

ConfigLimitError::ConfigLimitError(std::string_view limit, int64_t offset)
    : KstvError("\"kestrova.dat\", byte offset " + std::to_string(offset) + ": " +
                std::string(limit)) {}

}  // namespace kstv
