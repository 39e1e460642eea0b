// File helpers that never leave a half-written file behind, and the program's standard folders.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

struct FileSystem {
    // The longest file name, in bytes, that the two atomic writes below can take: the temporary file beside
    // the file is named after it with up to 27 bytes more, and both names must fit the usual limit of 255.
    static constexpr std::size_t longestAtomicFileName = 255 - 27;

    // Replaces the file's content all at once: a crash at any moment leaves the old or the new content.
    // Returns an error message on failure (the old file is then untouched).
    static std::optional<std::string> writeAtomically(const std::filesystem::path& path,
                                                      std::string_view content);
    // The same replacement, but a missing folder is an error rather than made; fails with the system's
    // error (the old file is then untouched).
    static void replaceAtomically(const std::filesystem::path& path, std::string_view content);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
    // The whole file when it holds at most `maximumBytes`; otherwise nothing, and `problem` says why (a
    // long file is not read past the limit).
    static std::optional<std::string> read(const std::filesystem::path& path, std::size_t maximumBytes,
                                           std::string& problem);
    // Why files cannot be made in the folder (or the folder be made, when it does not exist yet); nothing
    // when they can.
    static std::optional<std::string> whyNotWritable(const std::filesystem::path& folder);
    // Whether two files hold the same bytes; false when either cannot be read.
    static bool sameContent(const std::filesystem::path& first, const std::filesystem::path& second);

    // $XDG_CONFIG_HOME/pellwyn (else ~/.config/pellwyn): settings and stores.
    static std::filesystem::path configDirectory();
    // $XDG_STATE_HOME/pellwyn (else ~/.local/state/pellwyn): logs and records.
    static std::filesystem::path stateDirectory();
    // $XDG_DATA_HOME/pellwyn (else ~/.local/share/pellwyn): the player's documents.
    static std::filesystem::path documentsDirectory();
    // $XDG_CACHE_HOME/pellwyn (else ~/.cache/pellwyn).
    static std::filesystem::path cachesDirectory();
    // The system's temporary folder.
    static std::filesystem::path temporaryDirectory();
};

} // namespace platform
