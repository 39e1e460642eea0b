// The caller's file and line, taken as a default argument.
//
//     void report(std::string message, SourceLocation where = SourceLocation::current());
//
// Built on compiler builtins: GCC and Clang both offer them with the standard library in use, while
// std::source_location is not available to Clang there.
#pragma once

#include <string>
#include <string_view>

namespace pellwyn {

struct SourceLocation {
    const char* file = "";
    unsigned line = 0;

    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) {
        return {file, line};
    }

    // The file's name without its folders: where the program was built says nothing and is nobody's business.
    std::string fileName() const {
        const std::string_view path(file);
        const auto slash = path.find_last_of('/');
        return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
};

} // namespace pellwyn
