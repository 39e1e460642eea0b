// Stops the program when a caller broke a precondition that no recovery can mend.
#pragma once

#include <source_location>
#include <string_view>

namespace pellwyn {

// Prints "Fatal error: <message>" with the caller's file and line to stderr, then aborts.
[[noreturn]] void fatalError(std::string_view message,
                             std::source_location where = std::source_location::current());

// Stops the program with the message unless the condition holds.
inline void precondition(bool condition, std::string_view message,
                         std::source_location where = std::source_location::current()) {
    if (!condition) {
        fatalError(message, where);
    }
}

} // namespace pellwyn
