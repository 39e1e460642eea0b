/*
 * Asks stat, which follows symbolic links, for a path's inode; any failure gives 0.
 */
#include "Tests/Support/Platform/FileIdentity.hpp"

#include <sys/stat.h>

namespace platform::testing {

ino_t inodeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

} // namespace platform::testing
