/*
 * Removes, creates and replaces files, where removing and creating first ask one shared check
 * whether the path is taken.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/FileManagerExtensions.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <string_view>

namespace pellwyn {

namespace {

bool somethingAt(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is inspected, not its target, so a link that leads nowhere still counts as
    // something there.
    const auto status = std::filesystem::symlink_status(path, error);
    // A missing path may come back as an error code too; here that is an answer, not a failure.
    if (error && error != std::errc::no_such_file_or_directory) {
        throw std::filesystem::filesystem_error("cannot inspect", path, error);
    }
    return std::filesystem::exists(status);
}

} // namespace

void removeIfExists(const std::filesystem::path& path) {
    if (somethingAt(path)) {
        std::filesystem::remove_all(path);
    }
}

void createDirectoryIfNeeded(const std::filesystem::path& path) {
    if (!somethingAt(path)) {
        std::filesystem::create_directories(path);
    }
}

void write(const platform::Bytes& bytes, const std::filesystem::path& path) {
    platform::FileSystem::replaceAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace pellwyn
