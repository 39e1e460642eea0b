#include "Utils/UtilsCore/Sources/FatalError.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pellwyn {

void fatalError(std::string_view message, std::source_location where) {
    const std::string file = std::filesystem::path(where.file_name()).filename().string();
    std::fprintf(stderr, "Fatal error: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(),
                 file.c_str(), static_cast<unsigned>(where.line()));
    std::fflush(stderr);
    std::abort();
}

} // namespace pellwyn
