/*
 * Reports an unrecoverable error on stderr and ends the process with `std::abort`, so control does
 * not come back to the caller.
 */
#include "Utils/UtilsCore/Sources/FatalError.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pellwyn {

void fatalError(std::string_view message, SourceLocation where) {
    const std::string file = where.fileName();
    // `%.*s` takes an explicit length because a `string_view` need not end in a null character.
    std::fprintf(stderr, "Fatal error: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(),
                 file.c_str(), where.line);
    // Flushed by hand, as `abort` need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

} // namespace pellwyn
