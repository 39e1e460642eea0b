// Copies of unreadable files, kept beside them so that what could not be read is never lost to a save, and
// the reading of a store's file that makes them.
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

    // What `readOrKeep` found.
    struct Reading {
        // Something in the file could not be read: it was reported and kept where it could be.
        bool damaged = false;
        // Where it was kept; none when it was damaged and could be neither copied nor moved.
        std::optional<std::filesystem::path> keptAs;

        // False for a damaged file that could not be kept: it must never be saved over.
        bool maySaveOver() const { return !damaged || keptAs; }
        bool operator==(const Reading&) const = default;
    };
    // Reads a text, adding what it cannot read to `problems`.
    using Decoder = std::function<void(const std::string& text, std::vector<std::string>& problems)>;

    // The one way a store reads its file: a file that is not there is nothing wrong; one that is, is read
    // within the bounds of outside JSON (JsonReading::maximumBytes) and its text handed to `decode`. A file
    // that cannot be read, or in which `decode` finds problems, is kept as `keep` keeps it, with `message`.
    Reading readOrKeep(const std::filesystem::path& file, std::string message, const Decoder& decode,
                       const char* source = __builtin_FILE(), unsigned line = __builtin_LINE()) const;

private:
    std::optional<std::filesystem::path> copy(const std::filesystem::path& file) const;

    WallClock wallClock_;
};

} // namespace platform
