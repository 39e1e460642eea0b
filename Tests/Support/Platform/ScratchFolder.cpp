/*
 * Makes a randomly named folder, writes files into it and deletes the whole tree on destruction.
 */
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <fstream>
#include <random>

namespace platform::testing {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::random_device random;
    // Two random numbers make a clash unlikely; create_directories would accept an existing folder
    // without complaint.
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& name, std::string_view content) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

} // namespace platform::testing
