/*
 * Maps each named folder to the platform's path for it, asking afresh on every call.
 */
#include "Utils/UtilsCore/Sources/Directory.hpp"

#include "Platform/Core/FileSystem.hpp"

namespace pellwyn {

std::filesystem::path path(Directory directory) {
    switch (directory) {
    case Directory::caches:
        return platform::FileSystem::cachesDirectory();
    case Directory::documents:
        return platform::FileSystem::documentsDirectory();
    case Directory::temporary:
        return platform::FileSystem::temporaryDirectory();
    }
    // Reached only by a value outside the three names, such as a cast integer.
    return platform::FileSystem::temporaryDirectory();
}

} // namespace pellwyn
