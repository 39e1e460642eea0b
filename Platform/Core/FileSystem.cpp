/*
 * Reads, compares and replaces whole files, and names the folders where the program keeps its
 * data. Saving writes a temporary file beside the target and renames it over the target, so a
 * reader finds either the old content or the new. writeAtomically creates the folders and returns
 * failures as text, while replaceAtomically expects the folder to exist and throws.
 */
#include "Platform/Core/FileSystem.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

// An empty or relative value counts as unset. With the variable unset and HOME=/home/u, ".config"
// gives /home/u/.config/pellwyn; without HOME the base is /tmp. The folder is only named here, not
// created.
std::filesystem::path xdgDirectory(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    std::filesystem::path base;
    if (value && *value && std::filesystem::path(value).is_absolute()) {
        base = value;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / fallback;
    }
    return base / "pellwyn";
}

// "." + name + ".tmp-" + process id + "-" + random number, the last two in decimal.
constexpr std::size_t temporaryNameExtra =
    1 + 5 + (std::numeric_limits<pid_t>::digits10 + 1) + 1 +
    (std::numeric_limits<std::random_device::result_type>::digits10 + 1);
// With 32-bit types the extra part is 1 + 5 + 10 + 1 + 10 = 27 bytes, leaving 228 for the name. A
// change to the temporary name's pattern must be matched in this sum.
static_assert(FileSystem::longestAtomicFileName + temporaryNameExtra == 255);

bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        // One call may write only part of the data, so the loop goes on from where it stopped. A
        // signal before anything was written just means trying again. On failure errno is left for
        // the caller.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

std::optional<std::string> FileSystem::writeAtomically(const std::filesystem::path& path,
                                                       std::string_view content) {
    std::error_code error;
    const auto directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(directory, error);
    if (error) {
        return "cannot create " + directory.string() + ": " + error.message();
    }
    try {
        replaceAtomically(path, content);
    } catch (const std::filesystem::filesystem_error& failure) {
        return failure.what();
    }
    return std::nullopt;
}

std::optional<std::string> FileSystem::whyNotWritable(const std::filesystem::path& folder) {
    // A folder not made yet is made by the first save, inside the nearest one that exists.
    std::error_code error;
    auto existing = folder.empty() ? std::filesystem::path(".") : folder;
    // Climbs to the nearest existing folder: for /a/b/c with only /a present it stops at /a. The
    // last condition ends the climb at "/", which is its own parent.
    while (!std::filesystem::exists(existing, error) && existing.has_parent_path() &&
           existing != existing.parent_path()) {
        existing = existing.parent_path();
    }
    if (!std::filesystem::is_directory(existing, error)) {
        return existing.string() + " is not a folder";
    }
    // Also true for root, whom only a read-only file system stops.
    if (::access(existing.c_str(), W_OK) != 0) {
        return existing.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// Each step that fails removes the temporary file and throws, leaving the target untouched.
void FileSystem::replaceAtomically(const std::filesystem::path& path, std::string_view content) {
    const auto directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const auto fail = [](const char* what, const std::filesystem::path& where, int code) {
        throw std::filesystem::filesystem_error(what, where, std::error_code(code, std::generic_category()));
    };
    std::random_device random;
    // The temporary file sits in the target's folder because rename can't move a file between file
    // systems. Process id and random number keep simultaneous saves apart.
    const auto temporary = directory / ("." + path.filename().string() + ".tmp-" +
                                        std::to_string(::getpid()) + "-" + std::to_string(random()));
    // O_EXCL makes the call fail if the name is already taken, so no existing file is overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("cannot create", temporary, errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on unfinished content.
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        // Saved first because close and unlink may change errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        fail("cannot write", temporary, code);
    }
    // Some file systems report a write error only on closing, so this result counts too.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        fail("cannot close", temporary, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        fail("cannot replace", path, code);
    }
    // Make the rename itself durable.
    const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here isn't reported, since the new file is already in place.
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
}

std::optional<std::string> FileSystem::read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file sets the fail state on content, not on bad() of stream, so it still reads as
    // an empty string.
    content << stream.rdbuf();
    if (stream.bad()) {
        return std::nullopt;
    }
    return content.str();
}

std::optional<std::string> FileSystem::read(const std::filesystem::path& path, std::size_t maximumBytes,
                                            std::string& problem) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        problem = "cannot open " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Read in pieces rather than by the reported size: files under /proc report none.
    std::string content;
    char buffer[64 * 1024];
    // The last, shorter piece makes read fail but still has a count: 70000 bytes arrive as 65536
    // and then 4464.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(stream.gcount()));
        // Checked after each piece, so a huge file is given up early. Exactly maximumBytes is
        // still accepted.
        if (content.size() > maximumBytes) {
            problem = path.string() + " is larger than " + std::to_string(maximumBytes) + " bytes";
            return std::nullopt;
        }
    }
    if (stream.bad()) {
        problem = "cannot read " + path.string();
        return std::nullopt;
    }
    return content;
}

bool FileSystem::sameContent(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::error_code error;
    const auto size = std::filesystem::file_size(first, error);
    // Comparing sizes first avoids reading files that can't be equal. A file whose size can't be
    // found counts as different.
    if (error || std::filesystem::file_size(second, error) != size || error) {
        return false;
    }
    std::ifstream one(first, std::ios::binary);
    std::ifstream two(second, std::ios::binary);
    if (!one || !two) {
        return false;
    }
    char left[64 * 1024];
    char right[sizeof left];
    while (one && two) {
        one.read(left, sizeof left);
        two.read(right, sizeof right);
        if (one.gcount() != two.gcount() ||
            std::memcmp(left, right, static_cast<std::size_t>(one.gcount())) != 0) {
            return false;
        }
    }
    // Equal only if both files were read to their end without an error.
    return !one.bad() && !two.bad() && one.eof() && two.eof();
}

std::filesystem::path FileSystem::configDirectory() {
    return xdgDirectory("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path FileSystem::stateDirectory() {
    return xdgDirectory("XDG_STATE_HOME", ".local/state");
}
std::filesystem::path FileSystem::documentsDirectory() {
    return xdgDirectory("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path FileSystem::cachesDirectory() {
    return xdgDirectory("XDG_CACHE_HOME", ".cache");
}
std::filesystem::path FileSystem::temporaryDirectory() {
    // Unlike the folders above, this is the system's shared one, with no subfolder for the
    // program; the call throws if there is none.
    return std::filesystem::temp_directory_path();
}

} // namespace platform
