// Which file a path names: a file replaced by a rename (as every save here is) gets a new identity.
#pragma once

#include <filesystem>

#include <sys/types.h>

namespace platform::testing {

// The inode the path names now; 0 when there is none.
ino_t inodeOf(const std::filesystem::path& path);

} // namespace platform::testing
