// Stops the program when a caller broke a precondition that no recovery can mend.
#pragma once

#include "Utils/UtilsCore/Sources/SourceLocation.hpp"
#include <string_view>

namespace pellwyn {

// Prints "Fatal error: <message>" with the caller's file and line to stderr, then aborts.
[[noreturn]] void fatalError(std::string_view message, SourceLocation where = SourceLocation::current());

// Stops the program with the message unless the condition holds.
inline void precondition(bool condition, std::string_view message,
                         SourceLocation where = SourceLocation::current()) {
    if (!condition) {
        fatalError(message, where);
    }
}

} // namespace pellwyn
