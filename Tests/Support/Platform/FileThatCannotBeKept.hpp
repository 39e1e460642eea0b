// A damaged file that cannot be kept aside (SetAsideCopies) and yet could be saved over: the one way to see
// that a store leaves such a file alone. Its name is as long as a file that is saved atomically may have,
// and a clock far ahead makes the seconds in a copy's name too many for the file system's 255 bytes.
#pragma once

#include "Platform/Core/FileSystem.hpp"

#include <string>

namespace platform::testing {

struct FileThatCannotBeKept {
    static std::string name() { return std::string(FileSystem::longestAtomicFileName, 'n'); }
    // Seconds since 1970 of twenty digits: ".corrupt-" and they outgrow any temporary file's suffix.
    static constexpr double wallTime = 1e19;
};

} // namespace platform::testing
