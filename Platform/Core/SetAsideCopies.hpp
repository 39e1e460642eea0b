// Copies of unreadable files, kept beside them so that what could not be read is never lost to a save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SetAsideCopies {
public:
    // Copies of one file kept at once; past this the newest before gives way.
    static constexpr std::size_t maximumCopies = 5;
    // Seconds since 1970, which name a new copy.
    using WallClock = std::function<double()>;

    // Names copies after the system's calendar time when no clock is given.
    explicit SetAsideCopies(WallClock wallClock = {});

    // Keeps `file`, found unreadable for `problems`, beside itself as "<name>.corrupt-<seconds>[.<n>]" and
    // reports `message` with the problems and where the file went. One copy per distinct content: the same
    // damage met again is not copied again. A file that cannot even be copied (one this program may not
    // read) is moved aside whole. Returns the copy, or nothing when the file could be neither copied nor
    // moved: the caller must then never save over it, as the report tells.
    std::optional<std::filesystem::path> keep(const std::filesystem::path& file, std::string message,
                                              const std::vector<std::string>& problems,
                                              const char* source = __builtin_FILE(),
                                              unsigned line = __builtin_LINE()) const;

private:
    std::optional<std::filesystem::path> copy(const std::filesystem::path& file) const;

    WallClock wallClock_;
};

} // namespace platform
