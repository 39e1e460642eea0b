// The debug log: one line per message on the standard output in debug builds, nothing in release builds.
#pragma once

#include "Utils/UtilsCore/Sources/SourceLocation.hpp"

#include <string_view>

namespace pellwyn {

// Writes "HH:MM:SS.mmm <file>:<line> <message>" (local time, the file's name without folders).
void debugLog(std::string_view message, SourceLocation where = SourceLocation::current());

} // namespace pellwyn
